// Render fields in scene files: shared named materials, inline materials, built-in meshes, textures,
// render targets and lights, and the messages for names that do not exist.
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/assets/asset_paths.hpp"
#include "engine/assets/scene_file.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_assets.hpp"
#include "engine/render/renderers.hpp"
#include "engine/render/texture.hpp"
#include "engine/testing/world.hpp"
#include "tests/math/expect.hpp"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using engine::test::near;

// A fresh asset folder per test: loaded materials are cached by path for the whole run.
class SceneFields : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        previousRoot_ = Assets::root();
        // The process id separates test runs going on at the same time and the counter separates
        // tests within one run, so process 812 uses render_fields_812_0, then render_fields_812_1.
        root_ = fs::temp_directory_path() /
                ("render_fields_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // The folders must exist before the writes below, because an ofstream creates a file but
        // not its parent folder, and a failed open would pass silently.
        fs::create_directories(root_ / "materials");
        fs::create_directories(root_ / "textures");
        Assets::setRoot(root_);
        write("materials/Red.json", R"({"shader": "Unlit/Color", "color": "#ff0000"})");
        // Valid JSON that names an unknown shader, so it causes an error when a scene asks for the
        // material, not while the folder is being set up.
        write("materials/Broken.json", R"({"shader": "Unlit/Colour"})");
        // Only pixel (1, 1) is painted, which gives the decoding test one known colour to look
        // for.
        Texture2D checker(2, 2);
        checker.setPixel(1, 1, Color::white());
        auto png = checker.encodeToPNG();
        // Binary mode keeps the PNG bytes untranslated, and the temporary stream closes at the end
        // of the statement, so the file is complete before a test reads it.
        std::ofstream(root_ / "textures/Checker.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    void TearDown() override {
        // The old root comes back before the folder goes, so the asset root is not left pointing
        // at a deleted path.
        Assets::setRoot(previousRoot_);
        fs::remove_all(root_);
    }
    void write(const std::string& file, const std::string& text) { std::ofstream(root_ / file) << text; }

    // The loader's message, or "" when the scene loaded and is running.
    std::string load(const std::string& objects) {
        std::string error;
        // The caller passes the objects alone, separated by commas; the surrounding array is added
        // here. A scene that fails to build comes back null and is not handed to the runtime, so
        // the one already running stays.
        auto scene = buildSceneFromText(R"({"objects": [)" + objects + "]}", "Test.json", "Test", -1, error);
        if (scene) world.runtime().setScene(std::move(scene));
        return error;
    }
    // The object must exist and carry a T, since the result is dereferenced. Fetch it again after
    // another load, because that load replaces the scene.
    template <class T>
    T& component(const char* object) {
        GameObject* go = world.scene().find(object);
        EXPECT_NE(go, nullptr) << object;
        return *go->getComponent<T>();
    }
    std::string show(const Component& c, const char* field) {
        // The field goes by its name in scene files, which can differ from the C++ member:
        // "materials" is sharedMaterials and "lightType" is type. It must be a registered name, as
        // the lookup is dereferenced.
        return c.descriptor()->findField(field)->show(c);
    }

    // Built before SetUp and destroyed after TearDown, so the loaded scene outlives the asset
    // folder.
    World world;
    fs::path root_, previousRoot_;
};

TEST_F(SceneFields, NamedMaterialsAreSharedAndInlineOnesAreNew) {
    // The same text is spliced into both objects, so the two inline materials can differ in
    // identity but not in content.
    const std::string inlineGreen =
        R"({"shader": "Standard", "color": [0, 1, 0, 0.5], "colors": {"_EmissionColor": "#0000ff"}, "texture": "Checker"})";
    ASSERT_EQ(load(R"({"name": "A", "components": [{"type": "MeshFilter", "mesh": "Cube"},
                                                   {"type": "MeshRenderer", "materials": ["Red", )" +
                   inlineGreen + R"(]}]},
                      {"name": "B", "components": [{"type": "MeshRenderer", "materials": ["Red", )" +
                   inlineGreen + "]}]}"),
              "");
    auto& a = component<MeshRenderer>("A");
    auto& b = component<MeshRenderer>("B");
    // Stops the test here if the count is wrong, since the lines below index both entries.
    ASSERT_EQ(a.sharedMaterials.size(), 2u);
    // These are shared pointers, so the comparison is of identity: two equal copies of Red would
    // fail.
    EXPECT_EQ(a.sharedMaterials[0], b.sharedMaterials[0]) << "one instance of Red for every user";
    EXPECT_EQ(a.sharedMaterials[0]->shader()->name(), "Unlit/Color");
    EXPECT_EQ(a.sharedMaterials[0]->color(), Color::red());
    EXPECT_NE(a.sharedMaterials[1], b.sharedMaterials[1]) << "each inline material is its own";
    const Material& green = *a.sharedMaterials[1];
    EXPECT_EQ(green.shader()->name(), "Standard");
    // Array colours are fractions from 0 to 1 with alpha fourth, while hex strings hold bytes, so
    // "#0000ff" below becomes a blue of 255 / 255 = 1.
    EXPECT_EQ(green.color(), Color(0, 1, 0, 0.5f));
    EXPECT_EQ(green.getColor("_EmissionColor"), Color::blue());
    ASSERT_NE(green.mainTexture(), nullptr);
    EXPECT_EQ(green.mainTexture(), b.sharedMaterials[1]->mainTexture()) << "textures are shared by name";
    // The checker written in SetUp is two pixels wide, which ties this texture to that file.
    EXPECT_EQ(green.mainTexture()->width(), 2);
    EXPECT_EQ(component<MeshFilter>("A").mesh, Mesh::builtin("Cube"));
    // A material loaded from a file is shown by its name, an inline one by the word inline and its
    // shader's name.
    EXPECT_EQ(show(a, "materials"), "[Red, inline Standard]");
    EXPECT_EQ(show(component<MeshFilter>("A"), "mesh"), "Cube");

    // A later scene in the same run gets the same Red.
    auto red = a.sharedMaterials[0];
    // The copy in red keeps the material alive while this load replaces the scene that used it, so
    // the comparison below is with a live object.
    ASSERT_EQ(load(R"({"name": "C", "components": [{"type": "MeshRenderer", "materials": ["Red"]}]})"), "");
    EXPECT_EQ(component<MeshRenderer>("C").sharedMaterial(), red);
}

TEST_F(SceneFields, LightsAndCamerasTakeTheirFields) {
    ASSERT_EQ(
        load(R"({"name": "Lamp", "components": [{"type": "Light", "lightType": "Point", "color": "#ffff00",
                                                      "intensity": 2.5, "range": 30}]},
                      {"name": "Eye", "components": [{"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.1,
                                                     "farClipPlane": 50, "backgroundColor": [0, 0, 0], "depth": 2,
                                                     "targetTexture": {"width": 64, "height": 32}}]})"),
        "");
    auto& light = component<Light>("Lamp");
    // The file calls this field lightType because "type" in a component's JSON already names the
    // component class.
    EXPECT_EQ(light.type, LightType::Point);
    EXPECT_EQ(show(light, "lightType"), "Point");
    EXPECT_EQ(light.color, Color(1, 1, 0));
    EXPECT_FLOAT_EQ(light.intensity, 2.5f);
    EXPECT_FLOAT_EQ(light.range, 30);
    auto& cam = component<Camera>("Eye");
    EXPECT_FLOAT_EQ(cam.fieldOfView, 40);
    EXPECT_FLOAT_EQ(cam.nearClipPlane, 0.1f);
    EXPECT_FLOAT_EQ(cam.farClipPlane, 50);
    // Three numbers are enough for a colour; the missing alpha is filled in to match
    // Color::black().
    EXPECT_EQ(cam.backgroundColor, Color::black());
    EXPECT_FLOAT_EQ(cam.depth, 2);
    // The camera takes its pixel size from the 64 by 32 render target made from the inline object.
    EXPECT_EQ(cam.pixelWidth(), 64);
    EXPECT_EQ(cam.pixelHeight(), 32);
}

// A good scene is loaded first, then each case tries to replace it with a scene holding one bad
// component.
TEST_F(SceneFields, BadNamesAreReportedWithTheFieldAndLeaveTheSceneUntouched) {
    ASSERT_EQ(load(R"({"name": "Keep"})"), "");
    struct Case {
        // The message is matched as a substring, so a case may give the whole text with file,
        // object and field, or just the part that matters to it.
        std::string component, message;
    };
    // The cases tell apart a name that is refused outright, such as "../Red", from a well-formed
    // one that finds no file, such as "Missing". "Broken" does find its file, and the error then
    // names the material whose shader is unknown.
    const Case cases[] = {
        {R"({"type": "MeshRenderer", "materials": [{"shader": "Nope"}]})",
         R"(Test.json: Bad: MeshRenderer.materials: unknown shader "Nope")"},
        {R"({"type": "MeshRenderer", "materials": ["Missing"]})",
         R"(Test.json: Bad: MeshRenderer.materials: no material named "Missing")"},
        {R"({"type": "MeshRenderer", "materials": ["Broken"]})",
         R"(material "Broken": unknown shader "Unlit/Colour")"},
        {R"({"type": "MeshRenderer", "materials": ["../Red"]})", R"("../Red" is not a material name)"},
        {R"({"type": "MeshRenderer", "materials": [{"color": "red"}]})", "MeshRenderer.materials: expected"},
        {R"({"type": "MeshRenderer", "materials": [{"texture": "Nowhere"}]})",
         R"(no texture named "Nowhere")"},
        {R"({"type": "MeshFilter", "mesh": "Teapot"})",
         R"(MeshFilter.mesh: no built-in mesh named "Teapot")"},
        {R"({"type": "Light", "lightType": "Area"})", "expected one of Directional, Point, Spot"},
        {R"({"type": "Camera", "targetTexture": {"width": 0, "height": 4}})",
         "Camera.targetTexture: expected a render texture"},
    };
    for (const Case& c : cases) {
        std::string error = load(R"({"name": "Bad", "components": [)" + c.component + "]}");
        // A scene that loads by mistake fails here too: its error is empty, and none of the
        // expected messages can be found in an empty string.
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
        EXPECT_NE(world.scene().find("Keep"), nullptr);
    }
}

TEST_F(SceneFields, ReadingASceneFileDecodesThePicturesItNamesAndLeavesTheirErrorsToTheBuild) {
    fs::create_directories(root_ / "scenes");
    // The file exists but cannot be decoded, so the failure differs from that of a missing
    // texture.
    write("textures/Garbage.png", "not a picture");
    write("scenes/Pictures.json", R"({"objects": [{"name": "Checker", "components": [
        {"type": "MeshRenderer", "materials": [{"texture": "Checker"}, {"texture": "Garbage"}]}]}]})");

    // The read hands back a prepared scene even though one of its pictures is bad; that error
    // waits for build().
    std::unique_ptr<PreparedScene> prepared = readSceneFile("Pictures", -1);
    // With the file gone, loadTexture can succeed only with the picture that was decoded during
    // the read.
    fs::remove(root_ / "textures/Checker.png");
    std::string error;
    auto checker = loadTexture("Checker", error);
    ASSERT_NE(checker, nullptr) << "decoded while the file was read: " << error;
    EXPECT_EQ(checker->name(), "Checker");
    EXPECT_EQ(checker->getPixel(1, 1), Color::white());

    // A failed build returns null and puts its reason in the log, unlike buildSceneFromText, which
    // fills in an error string.
    EXPECT_EQ(prepared->build(), nullptr);
    EXPECT_TRUE(world.logged(R"(texture "Garbage": )"))
        << "a picture that does not decode is the build's error";
}

}  // namespace
}  // namespace engine::testing
