// Model files: a small car made here (a body with two primitives, a wheel under it, an embedded picture)
// read back through a scene's "model" key and through mesh fields naming its meshes, and a table of broken
// files, each refused with one line that names the file and what is wrong, leaving no scene.
#include <gtest/gtest.h>

#include <fstream>

#include <stb_image_write.h>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_paths.hpp"
#include "engine/assets/scene_file.hpp"
#include "engine/render/material.hpp"
#include "engine/render/model_file.hpp"
#include "engine/render/renderers.hpp"
#include "engine/testing/world.hpp"
#include "tests/platform/temp_folder.hpp"
#include "tests/scene_path.hpp"
#include "tools/glb/glb_writer.hpp"

namespace engine::testing {
namespace {

// A 2 x 2 picture: red, green on the top row; blue, white below.
std::vector<std::uint8_t> picture() {
    // Three bytes per pixel with the top row first, the order in which the PNG writer expects its
    // rows.
    const std::uint8_t pixels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    std::vector<std::uint8_t> png;
    // The last argument is the row length in bytes: 2 pixels of 3 bytes make 6, with no padding.
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            // Appends instead of assigning, so the result is right however many pieces the writer
            // delivers.
            auto* bytes = static_cast<std::uint8_t*>(data);
            static_cast<std::vector<std::uint8_t>*>(out)->insert(
                static_cast<std::vector<std::uint8_t>*>(out)->end(), bytes, bytes + size);
        },
        &png, 2, 2, 3, pixels, 6);
    return png;
}

// One triangle in the engine's frame, wound clockwise seen from -z (its front), uv (0, 0) at its first
// corner.
glb::Primitive triangle(int material) {
    glb::Primitive p;
    p.material = material;
    // The cross product of the edges to corners 1 and 2, (0, 1, 0) and (1, 0, 0), is (0, 0, -1),
    // which agrees with the normals below.
    p.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    p.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    p.uvs = {{0, 0}, {0, 1}, {1, 0}};
    p.indices = {0, 1, 2};
    return p;
}

// Materials, meshes and child nodes are referred to by their index in these lists, so the order of
// the push_back calls matters. Putting a mesh in front of "Body" would make both nodes show the
// wrong one.
glb::Document car() {
    glb::Document d;
    d.images.push_back(picture());
    d.materials.push_back({"Paint", {0.5f, 0.25f, 0.0f, 1}, {0, 0, 0}, "", -1});
    // The lamp differs from the paint in what the loader must carry over: it has a red emission
    // and uses picture 0, while the paint's emission is black and its -1 stands for no picture.
    d.materials.push_back({"Lamp", {1, 1, 1, 1}, {1, 0, 0}, "", 0});
    // Two primitives with different materials. The loader makes a separate mesh of each, the
    // second under the name "Body 1".
    d.meshes.push_back({"Body", {triangle(0), triangle(1)}});
    d.meshes.push_back({"Wheel", {triangle(0)}});
    // The quaternion is a turn of 45 degrees about y: sin 22.5 = 0.3827 and cos 22.5 = 0.9239.
    d.nodes.push_back({"Body", {1, 2, 3}, {0, 0.38268343f, 0, 0.9238795f}, {1, 1, 1}, 0, {1}});
    d.nodes.push_back({"Wheel", {-0.8f, 0, 1.2f}, {0, 0, 0, 1}, {1, 1, 1}, 1, {}});
    // Only the body is a root; the wheel is reached through the body's child list.
    d.roots = {0};
    return d;
}

class ModelFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset root is static, so the old value is kept for TearDown to restore.
        previous_ = Assets::root();
        Assets::setRoot(folder_.path());
        // Opening a file for writing does not create missing folders, so this one has to exist
        // before write() is called.
        std::filesystem::create_directories(folder_.path() / "models");
    }
    // Runs before the members are destroyed, so the root no longer points at folder_ when that
    // goes.
    void TearDown() override { Assets::setRoot(previous_); }

    void write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps line-end bytes inside a model unchanged on Windows. The stream is a
        // temporary that closes at the end of the statement, so the file is complete before it is
        // loaded.
        std::ofstream(folder_.path() / "models" / name, std::ios::binary) << bytes;
    }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        write(name, std::string(bytes.begin(), bytes.end()));
    }
    // A scene of one object placing `model`; nullptr with `error` when it does not load.
    std::unique_ptr<Scene> place(const std::string& model, std::string& error) {
        // The name goes into the JSON text unescaped, so it must not contain quotes or
        // backslashes. "Test.json" is the label that error messages start with.
        return buildSceneFromText(R"({"objects": [{"name": "Thing", "model": ")" + model + R"("}]})",
                                  "Test.json", "Test", -1, error);
    }

    World world_;
    TempFolder folder_;
    std::filesystem::path previous_;
};

TEST_F(ModelFiles, NodesMeshesMaterialsAndPicturesArriveInTheEnginesFrame) {
    write("Car.glb", glb::encodeGlb(car()));
    write("Car.gltf", glb::encodeGltf(car()));
    // Both files come from the same document, so one set of expectations has to hold for the
    // binary and the text form.
    for (const char* file : {"Car.glb", "Car.gltf"}) {
        SCOPED_TRACE(file);
        std::string error;
        auto scene = place(file, error);
        ASSERT_TRUE(scene) << error;
        Transform* body = scene->find("Thing")->transform().find("Body");
        ASSERT_TRUE(body);
        EXPECT_LT(Vector3::distance(body->localPosition(), {1, 2, 3}), 1e-5f);
        EXPECT_LT(Quaternion::angle(body->localRotation(), Quaternion::euler(0, 45, 0)), 0.01f);
        Transform* wheel = body->find("Wheel");
        ASSERT_TRUE(wheel);
        EXPECT_LT(Vector3::distance(wheel->localPosition(), {-0.8f, 0, 1.2f}), 1e-5f);

        // The first primitive on the node, the second on a child of its own.
        const auto* filter = body->gameObject().getComponent<MeshFilter>();
        ASSERT_TRUE(filter && filter->mesh);
        const Mesh& mesh = *filter->mesh;
        ASSERT_EQ(mesh.vertices.size(), 3u);
        EXPECT_LT(Vector3::distance(mesh.vertices[1], {0, 1, 0}), 1e-6f);
        // Still wound clockwise from the front: the face's cross product points the way its normals do.
        const Vector3 face =
            Vector3::cross(mesh.vertices[mesh.triangles[1]] - mesh.vertices[mesh.triangles[0]],
                           mesh.vertices[mesh.triangles[2]] - mesh.vertices[mesh.triangles[0]]);
        // A mirrored axis reverses the winding. If positions were converted without the index
        // order following, this product would turn negative.
        EXPECT_GT(Vector3::dot(face, mesh.normals[0]), 0);
        // The second corner was written with v = 1, and 1 - 1 = 0.
        EXPECT_NEAR(mesh.uv[1].y, 0, 1e-6f) << "glTF's v runs down, the engine's up";
        const auto paint = body->gameObject().getComponent<MeshRenderer>()->sharedMaterial();
        EXPECT_NEAR(paint->color().g, 0.537f, 0.01f) << "linear 0.25 shown as sRGB";
        // A black emission is left unset instead of stored, so the property exists only on
        // materials that glow.
        EXPECT_FALSE(paint->hasProperty("_EmissionColor"));

        Transform* second = body->find("Body 1");
        ASSERT_TRUE(second);
        const auto lamp = second->gameObject().getComponent<MeshRenderer>()->sharedMaterial();
        const Color glow = lamp->getColor("_EmissionColor");
        EXPECT_NEAR(glow.r, 1, 1e-4f);
        EXPECT_NEAR(glow.g + glow.b, 0, 1e-4f);
        auto texture = std::dynamic_pointer_cast<Texture2D>(lamp->mainTexture());
        ASSERT_TRUE(texture);
        // Rows are written from the top but pixels are counted from the bottom, so (0, 0) is the
        // third pixel written, the blue one.
        EXPECT_EQ(texture->getPixel(0, 0), Color::blue()) << "the picture's bottom-left pixel";
        EXPECT_TRUE(texture->mipmaps());
    }
}

TEST_F(ModelFiles, CopiesShareTheirMeshesAndMaterials) {
    write("Shared.glb", glb::encodeGlb(car()));
    std::string error;
    // Both scenes stay alive through the comparison, so equal pointers mean one shared mesh and
    // not a reused address.
    auto one = place("Shared.glb", error), two = place("Shared.glb", error);
    ASSERT_TRUE(one && two) << error;
    auto meshOf = [](Scene& s) {
        return s.find("Thing")->transform().find("Body")->gameObject().getComponent<MeshFilter>()->mesh;
    };
    EXPECT_EQ(meshOf(*one), meshOf(*two));
}

// A scene's mesh field naming a mesh inside a model: the scene keeps its own material, the mesh is the one
// the model's copies draw, and a mesh no node shows can be named too.
TEST_F(ModelFiles, AMeshFieldNamesOneMeshOfAModelAndKeepsTheScenesMaterial) {
    glb::Document document = car();
    // Added to the mesh list without a node, so placing the model would never show it.
    document.meshes.push_back({"Spare", {triangle(0)}});
    write("Parts.glb", glb::encodeGlb(document));
    std::string error;
    // Places the whole model first, to have the meshes its copies draw for the pointer comparisons
    // below.
    auto model = place("Parts.glb", error);
    ASSERT_TRUE(model) << error;
    auto scene = buildSceneFromText(R"({"objects": [
        {"name": "Body", "components": [{"type": "MeshFilter", "mesh": "Parts.glb#Body"},
                                        {"type": "MeshRenderer", "materials": [{"color": "#00ff00"}]}]},
        {"name": "Lamp", "components": [{"type": "MeshFilter", "mesh": "Parts.glb#Body 1"}]},
        {"name": "Spare", "components": [{"type": "MeshFilter", "mesh": "Parts.glb#Spare"}]}]})",
                                    "Test.json", "Test", -1, error);
    ASSERT_TRUE(scene) << error;
    auto meshOf = [](Scene& s, const std::string& path) {
        return objectAtPath(s, path).getComponent<MeshFilter>()->mesh;
    };
    EXPECT_EQ(meshOf(*scene, "Body"), meshOf(*model, "Thing/Body"));
    // "Body 1" is both the child object's name and the name of the second primitive's mesh, so it
    // works in the path and after the # alike.
    EXPECT_EQ(meshOf(*scene, "Lamp"), meshOf(*model, "Thing/Body/Body 1"));
    ASSERT_TRUE(meshOf(*scene, "Spare"));
    EXPECT_EQ(meshOf(*scene, "Spare")->name, "Spare");
    // Green is the scene's #00ff00; the model's own material for this mesh is the brownish
    // "Paint".
    EXPECT_EQ(objectAtPath(*scene, "Body").getComponent<MeshRenderer>()->sharedMaterial()->color(),
              Color::green());
}

TEST_F(ModelFiles, AMeshFieldNamingAMissingModelOrMeshIsOneLineAndNoScene) {
    write("Parts.glb", glb::encodeGlb(car()));
    // The cases fail at different steps: the file is missing, the file loads but lacks the mesh,
    // or the name itself is refused for leading out of the models folder. The second message lists
    // the names that would have worked.
    const std::pair<const char*, const char*> cases[] = {
        {"Nothere.glb#Body", "Nothere.glb: cannot read"},
        {"Parts.glb#Roof", R"(Parts.glb: holds no mesh named "Roof" (its meshes: Body, Body 1, Wheel))"},
        {"../Parts.glb#Body", "is not a model name"},
    };
    for (const auto& [mesh, message] : cases) {
        SCOPED_TRACE(mesh);
        std::string error;
        auto scene = buildSceneFromText(R"({"objects": [{"name": "Part", "components": [
            {"type": "MeshFilter", "mesh": ")" +
                                            std::string(mesh) + R"("}]}]})",
                                        "Test.json", "Test", -1, error);
        EXPECT_FALSE(scene);
        // The message leads from the scene file to the object and then to the component's field,
        // so the faulty entry can be found from this line alone.
        EXPECT_NE(error.find("Test.json: Part: MeshFilter.mesh: "), std::string::npos) << error;
        EXPECT_NE(error.find(message), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

using nlohmann::json;

TEST_F(ModelFiles, ABrokenFileIsOneLineNamingItAndNothingOfItIsPlaced) {
    // The text form is used because it parses as JSON, so a case can damage one value and leave
    // the rest valid.
    const json good = json::parse(glb::encodeGltf(car()));
    struct Case {
        const char* name;
        // A function instead of the finished text, so a file is built only when its case runs.
        std::function<std::string()> file;
        const char* message;
    };
    // Wraps an edit so that it works on a fresh copy of `good`; damage done for one case cannot
    // reach another. The inner lambda captures by value because it outlives the call that makes
    // it, and with it the parameter `edit`.
    auto edited = [&](std::function<void(json&)> edit) {
        return [=] {
            json j = good;
            edit(j);
            return j.dump();
        };
    };
    const Case cases[] = {
        {"garbage.glb", [] { return std::string("this is no model"); }, "garbage.glb: "},
        {"syntax.gltf", [] { return std::string("{\"asset\": "); }, "syntax.gltf: "},
        {"points.gltf", edited([](json& j) { j["meshes"][0]["primitives"][0]["mode"] = 0; }),
         "mesh 0 primitive 0 draws mode 0; only triangles (4) are supported"},
        {"no_position.gltf",
         edited([](json& j) { j["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); }),
         "mesh 0 primitive 0 has no POSITION"},
        {"stray_index.gltf", edited([](json& j) {
             // Leaves positions as the sole attribute, so no mismatch with normals or texture
             // coordinates can be reported first. With the count cut to 2, the valid vertices are
             // 0 and 1, and the unchanged index 2 is one too many.
             j["meshes"][0]["primitives"][0]["attributes"] = {{"POSITION", 0}};
             j["accessors"][0]["count"] = 2;
             // The stated limits describe the full set of positions and might not fit the
             // shortened one, so they go too.
             j["accessors"][0].erase("min");
             j["accessors"][0].erase("max");
         }),
         "indexes vertex 2 of 2"},
        {"short_buffer.gltf", edited([](json& j) { j["accessors"][0]["count"] = 3000; }),
         "reaches past the end of its buffer"},
        {"missing_picture.gltf", edited([](json& j) {
             // Replaces the whole image entry, so nothing of the embedded picture remains to fall
             // back on.
             j["images"][0] = {{"uri", "Missing.png"}};
         }),
         "image 0: cannot read Missing.png"},
        {"bad_picture.gltf", edited([](json& j) {
             // The picture is embedded here, so reading it succeeds and the failure comes from its
             // contents, unlike the missing file above.
             j["images"][0] = {{"uri", "data:image/png;base64,AAAA"}};
         }),
         "image 0 is not a PNG or JPEG picture"},
        {"cycle.gltf", edited([](json& j) { j["nodes"][1]["children"] = {0}; }),
         "appears twice in the hierarchy"},
        {"stray_material.gltf", edited([](json& j) { j["meshes"][1]["primitives"][0]["material"] = 9; }),
         "names material 9, which does not exist"},
        {"extension.gltf", edited([](json& j) { j["extensionsRequired"] = {"KHR_draco_mesh_compression"}; }),
         "needs the extension KHR_draco_mesh_compression"},
        {"missing_buffer.gltf", edited([](json& j) { j["buffers"][0]["uri"] = "nothere.bin"; }),
         "missing_buffer.gltf: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written just before loading; the case's name serves as file name, trace label and model
        // name.
        write(c.name, c.file());
        std::string error;
        auto scene = place(c.name, error);
        EXPECT_FALSE(scene);
        // Checks the start of the message apart from its cause: scene file, object and key, then
        // the full path of the model file's folder.
        EXPECT_NE(error.find(std::string("Test.json: Thing: model: ") + (folder_.path() / "models").string()),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // A parser's own message may span several lines, so this guards the promise of a single
        // one.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    std::string error;
    // No Car.glb is written in this test, yet the message is about the name and not about a
    // missing file: the name is checked before anything is opened.
    EXPECT_FALSE(place("../Car.glb", error));
    EXPECT_NE(error.find("is not a model name"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::testing
