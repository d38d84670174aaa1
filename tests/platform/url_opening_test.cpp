// Opening URLs: only absolute http and https ones, handed to the opener as one argument of an argument
// vector, on the desktop and in recording alike.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "engine/platform/desktop_services.hpp"
#include "engine/platform/detail/url_rule.hpp"
#include "engine/platform/links.hpp"
#include "engine/platform/recording_services.hpp"
#include "engine/testing/world.hpp"
#include "temp_folder.hpp"

namespace engine::testing {
namespace {

// Processes whose parent is this test, zombies included.
int childCount() {
    int count = 0;
    DIR* proc = ::opendir("/proc");
    if (!proc) return -1;
    while (dirent* entry = ::readdir(proc)) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // The fields after the parenthesised command name: state, then the parent's id.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == ::getpid())
            ++count;
    }
    ::closedir(proc);
    return count;
}

// True once every opener started by the test has ended and been reaped.
bool childrenGone() {
    for (int i = 0; i < 500; ++i) {
        if (childCount() == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class UrlOpening : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        opener = temp.path() / "opener";
        std::ofstream script(opener);
        // Writes its argument count and each argument, bracketed, so a split or joined URL shows; one file
        // per run, as two openers may run at once.
        script
            << "#!/bin/sh\n{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '"
            << (temp.path() / "calls").string() << "/'$$\n";
        script.close();
        ::chmod(opener.c_str(), 0755);
        std::filesystem::create_directory(temp.path() / "calls");
    }

    // What each run of the opener was given, in no particular order.
    std::multiset<std::string> calls() const {
        std::multiset<std::string> runs;
        for (const auto& entry : std::filesystem::directory_iterator(temp.path() / "calls"))
            runs.insert(TempFolder::read(entry.path()));
        return runs;
    }

    World world;
    TempFolder temp;
    std::filesystem::path opener;
};

const char* const kRefused[] = {
    "file:///etc/passwd",
    "FILE:///etc/passwd",
    "javascript:alert(1)",
    "JavaScript://example.com/%0Aalert(1)",
    "data:text/html,<script>alert(1)</script>",
    "mailto:someone@example.com",
    "ftp://example.com/",
    "/relative/path",
    "example.com",
    "//example.com/no-scheme",
    "",
    " https://example.com/",
    "https:example.com",
    "http:/example.com",
    "https://",
    "https:///path",
    "https://example.com/a b",
    "https://example.com/\nline",
    "https://example.com/\ttab",
    "https://example.com/\x7f",
    "https://example.com/\r",
    "http://@",
    "http://@/x",
    "http://:80",
    "http://:",
    "http://.",
    "http://[",
    "http://[::1",
    "http://[zz]/",
    "http://[::1]x/",
    "http://example.com:99999/",
    "http://example.com:8a/",
    "http://exa..mple.com/",
    "http://example.com/\xc2\x85next",
    "http://example.com/\xe2\x80\xaegnp.exe",
    "http://ex\xe2\x80\x8b"
    "ample.com/",
};

TEST(UrlRule, RealHostsWithUserinfoPortsAndIpv6AreOpenable) {
    for (const char* url : {"http://user:pass@example.com:8080/x?q#f", "https://[::1]:443/",
                            "http://[2001:db8::7]", "https://example.com.", "http://10.0.0.1:80",
                            "https://b\xc3\xbc"
                            "cher.example/?a=\xc3\xa9"})
        EXPECT_TRUE(checkUrl(url).openable) << url << ": " << checkUrl(url).refusal;
}

TEST_F(UrlOpening, RefusedUrlsNeverReachTheOpenerAndAreLoggedByScheme) {
    DesktopServices desktop({temp.path(), opener.string()});
    RecordingServices recording;
    for (const char* url : kRefused) {
        world.clearLog();
        desktop.openUrl(url);
        recording.openUrl(url);
        const auto lines = world.logLines();
        ASSERT_EQ(lines.size(), 2u) << url;
        EXPECT_EQ(lines[0], lines[1]) << "both backends apply one rule";
        EXPECT_NE(lines[0].find("refused"), std::string::npos) << lines[0];
    }
    EXPECT_TRUE(recording.openedUrls().empty());
    EXPECT_EQ(recording.refusedUrls().size(), std::size(kRefused));

    world.clearLog();
    desktop.openUrl("file:///etc/passwd");
    desktop.openUrl("javascript:alert(document.cookie)");
    EXPECT_TRUE(world.logged("scheme \"file\""));
    EXPECT_TRUE(world.logged("scheme \"javascript\""));
    EXPECT_FALSE(world.logged("/etc/passwd")) << "the scheme is named, not the whole URL";
    EXPECT_FALSE(world.logged("cookie"));

    ASSERT_TRUE(childrenGone());
    EXPECT_TRUE(calls().empty()) << "the opener was never started";
}

TEST_F(UrlOpening, ShellSyntaxReachesTheOpenerAsOneLiteralArgument) {
    const std::string mark = (temp.path() / "mark").string();
    const std::string url = "HTTPS://example.com/?a=$(touch${IFS}" + mark + ")&b=`touch${IFS}" + mark +
                            "`;touch${IFS}" + mark + "|x&&y'\"";
    DesktopServices desktop({temp.path(), opener.string()});
    world.clearLog();
    desktop.openUrl(url);
    desktop.openUrl("http://example.com/second");
    ASSERT_TRUE(childrenGone()) << "openers are reaped, none is left a zombie";
    EXPECT_EQ(world.logLines(), std::vector<std::string>{});

    EXPECT_EQ(calls(),
              (std::multiset<std::string>{"1\n[" + url + "]\n", "1\n[http://example.com/second]\n"}));
    EXPECT_FALSE(std::filesystem::exists(mark)) << "no shell ran the URL";
}

TEST_F(UrlOpening, AMissingOpenerIsOneWarningLine) {
    DesktopServices desktop({temp.path(), (temp.path() / "no-such-opener").string()});
    world.clearLog();
    desktop.openUrl("https://example.com/");
    const auto lines = world.logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot start the URL opener"), std::string::npos) << lines[0];
    ASSERT_TRUE(childrenGone());
}

TEST_F(UrlOpening, RecordingKeepsAcceptedUrlsApartFromRefusedOnes) {
    RecordingServices recording;
    recording.openUrl("https://example.com/a");
    recording.openUrl("javascript:void(0)");
    recording.openUrl("Http://Example.com/b");
    EXPECT_EQ(recording.openedUrls(),
              (std::vector<std::string>{"https://example.com/a", "Http://Example.com/b"}));
    EXPECT_EQ(recording.refusedUrls(), std::vector<std::string>{"javascript:void(0)"});
}

TEST(GameLinks, AreOpenable) {
    for (auto url : {links::kPrivacyPolicy, links::kStorePage, links::kMakerPage})
        EXPECT_TRUE(checkUrl(url).openable) << url << ": " << checkUrl(url).refusal;
}

}  // namespace
}  // namespace engine::testing
