// Hostile scene, prefab and text files found by mutation: each is refused with one short line, never a crash.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/asset_paths.hpp"
#include "engine/assets/scene_file.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/testing/world.hpp"

namespace engine::testing {
namespace fs = std::filesystem;
namespace {

// Feeds malformed scene text, broken prefab files and special files to the loader and checks both
// the refusal and its wording, plus a few inputs that must still load. The fixture points the
// global asset root at its own temporary directory, so prefabs written by a test are the ones the
// loader finds by name, and it restores the root afterwards. Scene text goes through load(), which
// hands back only the error. Gauge gives the cases an integer field and a reference field to aim
// bad values at.
struct Gauge : Behaviour {
    int count = 0;
    Ref<GameObject> link;
    static void describe(TypeInfo<Gauge>& t) { t.field("count", &Gauge::count).field("link", &Gauge::link); }
};

class HostileScene : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::instance().add<Gauge>("Gauge");
        // The asset root is global to the process, so the old value is kept for TearDown to put
        // back; otherwise later tests would look in a deleted directory.
        previousRoot_ = Assets::root();
        // The process id keeps test processes running at the same time out of each other's files.
        root_ = fs::temp_directory_path() / ("hostile_scene_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "prefabs");
        Assets::setRoot(root_);
    }
    void TearDown() override {
        Assets::setRoot(previousRoot_);
        fs::remove_all(root_);
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and a
    // load on the next line sees all of it. Writing the same name again replaces the file.
    void writePrefab(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "prefabs" / (name + ".json")) << text;
    }
    std::string load(const std::string& text) {
        std::string error;
        auto scene = buildSceneFromText(text, "Test.json", "Test", -1, error);
        // Checks both directions on every call: a null scene must come with a message, and a built
        // scene must leave the error empty.
        EXPECT_EQ(scene == nullptr, !error.empty());
        return error;
    }
    // Repeats open and close depth times around middle: "[", "1", "]" with depth 2 gives [[1]].
    static std::string nested(const std::string& open, const std::string& middle, const std::string& close,
                              int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        text += middle;
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    }
    fs::path previousRoot_;
    fs::path root_;
    World world;
};

TEST_F(HostileScene, BadValuesAreRefusedWithOneShortLine) {
    struct Case {
        std::string text;
        // Looked for anywhere in the error, so it may be just the part that matters.
        std::string message;
    };
    // A two-megabyte value in the wrong place; the length check below fails if the message quotes
    // it in full.
    const std::string huge(2'000'000, 'x');
    // Numbers sit just past a limit: 1e309 overflows a double, 1e300 fits a double but not a
    // float, and 4294967296 is 2^32, which would pass as layer 0 if cut to 32 bits. Each nested
    // child costs two levels, an object and an array, so 270 children make about 543 levels: under
    // the 576 limit, which lets the separate limit of 256 children answer.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "position": [1e309, 0, 0]}]})",
         "Test.json: a number is beyond the range of a double"},
        {R"({"objects": [{"name": "A", "position": [1e300, 0, 0]}]})",
         "Test.json: A: position: number 1e+300 is too large for a float"},
        {R"({"objects": [{"name": 5}]})", "Test.json: (objects): \"name\" must be a string"},
        {R"({"objects": [{"name": "A", "layer": 4294967296}]})", "Test.json: A: \"layer\" must be 0..31"},
        {R"({"objects": [{"name": "A", "layer": 18446744073709551615}]})",
         "Test.json: A: \"layer\" must be 0..31"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gauge", "count": 18446744073709551615}]}]})",
         "Test.json: A: Gauge.count: number 18446744073709551615 is outside the 32-bit range"},
        {R"({"objects": [{"name": "A", "tag": tru}]})",
         "Test.json: line 1 column 38: syntax error while parsing value - invalid literal; last read: "},
        {"{\"objects\": [{\"name\": \"A\\nB\", \"colour\": 1}]}", "Test.json: A\\nB: unknown key \"colour\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gauge", "link": [")" + huge + R"("]}]}]})",
         "Test.json: A: Gauge.link: expected a reference"},
        {R"({"objects": [{"name": "A", "position": )" + nested("[", "1", "]", 60'000) + "}]}",
         "Test.json: values nest deeper than 576 levels"},
        {R"({"objects": [)" + nested(R"({"name": "A", "children": [)", "{}", "]}", 10'000) + "]}",
         "Test.json: values nest deeper than 576 levels"},
        {R"({"objects": [)" + nested(R"({"name": "A", "children": [)", "{}", "]}", 270) + "]}",
         "children nest deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        std::string error = load(c.text);
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
        // The object name holding a real newline tests this: it must be printed as backslash and
        // n.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_LT(error.size(), 400u) << error.substr(0, 400);
    }
    EXPECT_EQ(load(R"({"objects": [)" + nested(R"({"name": "A", "children": [)", "{}", "]}", 250) + "]}"), "")
        << "a deep but sane hierarchy still loads";
}

// Covers a prefab that refers to itself and a pair that refer to each other. The chain starts at
// the prefab asked for and ends at the name that closes the loop.
TEST_F(HostileScene, PrefabCyclesAreAnErrorNamingTheChain) {
    writePrefab(
        "Loop",
        R"({"objects": [{"name": "L", "components": [{"type": "Gauge", "link": {"prefab": "Loop"}}]}]})");
    writePrefab(
        "Ping",
        R"({"objects": [{"name": "P", "components": [{"type": "Gauge", "link": {"prefab": "Pong"}}]}]})");
    writePrefab(
        "Pong",
        R"({"objects": [{"name": "Q", "components": [{"type": "Gauge", "link": {"prefab": "Ping"}}]}]})");
    std::string error;
    EXPECT_EQ(loadPrefab("Loop", error), nullptr);
    EXPECT_NE(error.find("prefabs refer to each other in a cycle: Loop -> Loop"), std::string::npos) << error;
    error.clear();
    EXPECT_EQ(loadPrefab("Ping", error), nullptr);
    EXPECT_NE(error.find("cycle: Ping -> Pong -> Ping"), std::string::npos) << error;
}

TEST_F(HostileScene, AnObjectMadeFromAPrefabCopiesItsHierarchyAndTakesTheEntrysKeys) {
    writePrefab("Kiosk", R"({"objects": [{"name": "K", "position": [9, 9, 9], "children": [
        {"name": "Roof", "position": [0, 3, 0], "components": [{"type": "Gauge", "link": "K/Roof"}]}]}]})");
    std::string error;
    // Corner has a name, a position and a child of its own; the second entry has only a position,
    // so its name must come from the prefab root.
    auto scene = buildSceneFromText(R"({"objects": [{"name": "Street", "children": [
        {"name": "Corner", "prefab": "Kiosk", "position": [5, 0, 0], "children": [{"name": "Sign"}]},
        {"prefab": "Kiosk", "position": [-5, 0, 0]}]}]})",
                                    "Test.json", "Test", -1, error);
    ASSERT_TRUE(scene) << error;
    GameObject& street = *scene->roots().front();
    Transform* corner = street.transform().find("Corner");
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->position(), Vector3(5, 0, 0)) << "the entry places the copy";
    // Corner must hold both the prefab's child and the entry's: Roof comes from the file, Sign is
    // added beside it.
    Transform* roof = corner->find("Roof");
    ASSERT_TRUE(roof && corner->find("Sign"));
    // The entry's position replaces the root's [9, 9, 9], and Roof keeps its local offset: [5, 0,
    // 0] plus [0, 3, 0].
    EXPECT_EQ(roof->position(), Vector3(5, 3, 0));
    // The prefab wrote the link as "K/Roof", yet the copy's root is now called Corner, so the link
    // has to follow the copied object and not the path.
    EXPECT_EQ(roof->gameObject().getComponent<Gauge>()->link.get(), &roof->gameObject())
        << "a reference inside the prefab points inside the copy";
    EXPECT_TRUE(street.transform().find("K")) << "without a name of its own the copy keeps the root's";
    // rfind with position 0 matches only at the start, so this is a prefix test; the reason after
    // the colon is left open.
    EXPECT_EQ(load(R"({"objects": [{"name": "A", "prefab": "NoSuchKiosk"}]})")
                  .rfind("Test.json: (objects): prefab: prefab \"NoSuchKiosk\" did not load: ", 0),
              0u);
}

TEST_F(HostileScene, OnlyRegularFilesOfBoundedSizeAreRead) {
    std::string error;
    EXPECT_FALSE(readTextFile(root_, error));
    EXPECT_EQ(error, "it is a directory, not a regular file");
    fs::path fifo = root_ / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(readTextFile(fifo, error)) << "a FIFO must be refused, not waited on";
    // The error still held the directory message before this call, so an exact match also shows
    // that the text is replaced, not appended to.
    EXPECT_EQ(error, "it is a FIFO, not a regular file");
    EXPECT_FALSE(readTextFile("/dev/zero", error)) << "an endless file must not fill memory";
    fs::path big = root_ / "big.txt";
    // One byte over the 1 << 20 limit (1,048,577 bytes), so the first read is refused while the
    // second, with twice the limit, succeeds.
    std::ofstream(big) << std::string((1 << 20) + 1, 'x');
    EXPECT_FALSE(readTextFile(big, error, 1 << 20));
    EXPECT_EQ(error, "it is larger than 1 MB");
    EXPECT_TRUE(readTextFile(big, error, 2 << 20));
}

}  // namespace
}  // namespace engine::testing
