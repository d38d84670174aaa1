// The page's "Download" function on the desktop: a screenshot lands in the screenshots folder under a
// sanitised name, never anywhere else and never over an earlier one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/platform/base64.hpp"
#include "engine/platform/desktop_services.hpp"
#include "engine/platform/screenshot_files.hpp"
#include "engine/testing/world.hpp"
#include "temp_folder.hpp"

namespace engine::testing {
namespace {

// Only the signature matters to the service; the rest tells one picture from another.
std::string fakePng(std::string_view body) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + std::string(body);
}

class Download : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        if (const char* value = std::getenv("XDG_PICTURES_DIR")) savedPictures = value;
        ::unsetenv("XDG_PICTURES_DIR");
        world.clearLog();
    }
    void TearDown() override {
        if (savedPictures)
            ::setenv("XDG_PICTURES_DIR", savedPictures->c_str(), 1);
        else
            ::unsetenv("XDG_PICTURES_DIR");
    }

    void download(const std::string& png, const std::string& name) {
        desktop.callPageFunction("Download", {encodeBase64(png), name});
    }

    World world;
    TempFolder temp;
    std::optional<std::string> savedPictures;
    DesktopServices desktop{{temp.path() / "data"}};
};

TEST(ScreenshotFileName, KeepsOnlyHarmlessCharacters) {
    const std::pair<std::string, std::string> table[] = {
        {"shot", "shot.png"},
        {"my shot-1_a.png", "my shot-1_a.png"},
        {"Holiday.PNG", "Holiday.png"},
        {"../x", "x.png"},
        {"/etc/x", "etcx.png"},
        {"a/b:c", "abc.png"},
        {"C:\\Windows\\x.png", "CWindowsx.png"},
        {"", "screenshot.png"},
        {"..", "screenshot.png"},
        {"/", "screenshot.png"},
        {" . .hidden", "hidden.png"},
        {".png", "png.png"},
        {std::string("a\0b", 3), "ab.png"},
        {"tab\tnew\nline\r\x7f\x1b[31m", "tabnewline31m.png"},
        {"caf\xc3\xa9", "caf.png"},
        {std::string(300, 'a'), std::string(96, 'a') + ".png"},
        {std::string(300, 'a') + ".png", std::string(96, 'a') + ".png"},
    };
    for (const auto& [requested, expected] : table) EXPECT_EQ(screenshotFileName(requested), expected);
}

TEST_F(Download, HostileNamesWriteOnlyIntoTheScreenshotsFolder) {
    const std::string names[] = {"../x",
                                 "/etc/x",
                                 "a/b:c",
                                 "",
                                 std::string("..\0/../y", 8),
                                 "..",
                                 std::string(500, 'n'),
                                 "\x01\x02\n../../z"};
    for (std::size_t i = 0; i < std::size(names); ++i) download(fakePng(std::to_string(i)), names[i]);

    const auto folder = temp.path() / "data" / "screenshots";
    EXPECT_EQ(desktop.screenshotsDirectory(), folder);
    const std::set<std::string> expected = {"data",
                                            "data/screenshots",
                                            "data/screenshots/x.png",
                                            "data/screenshots/etcx.png",
                                            "data/screenshots/abc.png",
                                            "data/screenshots/screenshot.png",
                                            "data/screenshots/y.png",
                                            "data/screenshots/screenshot (2).png",
                                            "data/screenshots/" + std::string(96, 'n') + ".png",
                                            "data/screenshots/z.png"};
    EXPECT_EQ(temp.listing(), expected) << "nothing outside the folder, no temporary file left";
    EXPECT_EQ(TempFolder::read(folder / "x.png"), fakePng("0"));
    EXPECT_EQ(TempFolder::read(folder / "screenshot.png"), fakePng("3"));
    EXPECT_EQ(TempFolder::read(folder / "screenshot (2).png"), fakePng("5"));
    EXPECT_TRUE(world.logged("saved screenshot " + (folder / "z.png").string()));
}

TEST_F(Download, ASecondPictureOfTheSameNameKeepsTheFirst) {
    download(fakePng("first"), "lap");
    download(fakePng("second"), "lap.png");
    download(fakePng("third"), "lap");
    const auto folder = desktop.screenshotsDirectory();
    EXPECT_EQ(TempFolder::read(folder / "lap.png"), fakePng("first"));
    EXPECT_EQ(TempFolder::read(folder / "lap (2).png"), fakePng("second"));
    EXPECT_EQ(TempFolder::read(folder / "lap (3).png"), fakePng("third"));
}

TEST_F(Download, FollowsAnAbsolutePicturesFolderOnly) {
    ::setenv("XDG_PICTURES_DIR", (temp.path() / "pictures").c_str(), 1);
    download(fakePng("p"), "a");
    EXPECT_EQ(TempFolder::read(temp.path() / "pictures" / "drivingschool" / "a.png"), fakePng("p"));

    ::setenv("XDG_PICTURES_DIR", "pictures", 1);
    EXPECT_EQ(desktop.screenshotsDirectory(), temp.path() / "data" / "screenshots") << "relative is ignored";
}

TEST_F(Download, RefusesWhatIsNotAPngInBase64WithOneLine) {
    const std::vector<std::string> table[] = {
        {"not base64!", "a"},
        {encodeBase64(fakePng("x")) + "\n", "a"},
        {encodeBase64("GIF89a picture"), "a"},
        {encodeBase64("\x89PNG"), "a"},
        {"", "a"},
        {encodeBase64(fakePng("x"))},
    };
    for (const auto& args : table) {
        world.clearLog();
        desktop.callPageFunction("Download", args);
        EXPECT_EQ(world.logLines().size(), 1u) << args[0];
    }
    EXPECT_TRUE(temp.listing().empty()) << "nothing written, not even the folder";
}

TEST_F(Download, AnUnwritableFolderIsAnErrorLineNotACrash) {
    std::ofstream(temp.path() / "data") << "a file where the folder should be";
    download(fakePng("x"), "a");
    const auto lines = world.logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not saved"), std::string::npos) << lines[0];
}

TEST_F(Download, OtherPageFunctionsAreNotAvailable) {
    desktop.callPageFunction("SubmitScore", {"12"});
    EXPECT_TRUE(world.logged("page function \"SubmitScore\" is not available on the desktop"));
    EXPECT_TRUE(temp.listing().empty());
}

}  // namespace
}  // namespace engine::testing
