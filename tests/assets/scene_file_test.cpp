// Scene files: what a good file builds, and the one-line message a bad one gives.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/asset_paths.hpp"
#include "engine/assets/scene_file.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/key_code.hpp"
#include "engine/testing/world.hpp"

namespace engine::testing {
namespace {

// Builds scenes from JSON text and checks the resulting objects, or the message when the text is
// bad, then loads scenes by build index and name through the runtime. Lamp has a field of each
// kind the tests set, from references and lists to a colour and an enumeration, while Torch and
// Battery cover components that require others. load() installs a scene in the shared World only
// if it was built, so a test checks the returned error first and then looks in world.scene().
struct Lamp : Behaviour {
    Ref<GameObject> bulb;
    // A reference to a component is written as the path of its object, and the loader picks the
    // Lamp there; an object without one is an error.
    Ref<Lamp> twin;
    List<Ref<GameObject>> spares;
    float brightness = 1;
    int count = 0;
    bool on = false;
    std::string label;
    Color tint;
    Vector3 offset;
    KeyCode key = KeyCode::None;
    bool sawBulbInAwake = false;
    // Records whether the reference was already resolved when awake ran, which cannot be told from
    // the final state.
    void awake() override { sawBulbInAwake = static_cast<bool>(bulb); }
    static void describe(TypeInfo<Lamp>& t) {
        t.field("bulb", &Lamp::bulb)
            .field("twin", &Lamp::twin)
            .field("spares", &Lamp::spares)
            .field("brightness", &Lamp::brightness)
            .field("count", &Lamp::count)
            .field("on", &Lamp::on)
            .field("label", &Lamp::label)
            .field("tint", &Lamp::tint)
            .field("offset", &Lamp::offset)
            .field("key", &Lamp::key);
    }
};

struct Battery : Behaviour {
    int charge = 0;
    static void describe(TypeInfo<Battery>& t) { t.field("charge", &Battery::charge); }
};

// Requiring Battery means that adding a Torch to an object without one brings a Battery along,
// before any entry in the file mentions it.
struct Torch : Behaviour {
    static void describe(TypeInfo<Torch>& t) { t.require<Battery>(); }
};

class SceneFile : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::instance().add<Lamp>("Lamp");
        TypeRegistry::instance().add<Battery>("Battery");
        TypeRegistry::instance().add<Torch>("Torch");
    }
    // Returns the error, empty on success. A failed build skips setScene, so the world keeps the
    // scene it had.
    std::string load(const std::string& text) {
        std::string error;
        auto scene = buildSceneFromText(text, "Test.json", "Test", -1, error);
        if (scene) world.runtime().setScene(std::move(scene));
        return error;
    }
    World world;
};

TEST_F(SceneFile, BuildsObjectsComponentsAndReferencesAnywhereInTheFile) {
    // Street refers to its child Bulb and to Other, both of which come later in the text, so
    // references can only be resolved once all the objects exist.
    std::string error = load(R"({
      // comments are allowed
      "layers": {"8": "Selectable"},
      "objects": [
        {"name": "Street", "tag": "Road", "layer": "Selectable", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Lamp", "bulb": "Street/Bulb", "twin": "Other", "spares": ["Other", null],
                         "brightness": 0.5, "count": 3, "on": true, "label": "Main", "tint": "#ff000080",
                         "offset": [0, 1, 0], "key": "Space", "enabled": false}],
         "children": [{"name": "Bulb", "active": false}]},
        {"name": "Other", "components": [{"type": "Lamp", "key": 3}]}
      ]})");
    ASSERT_EQ(error, "");
    GameObject* street = world.scene().find("Street");
    ASSERT_NE(street, nullptr);
    EXPECT_EQ(street->tag(), "Road");
    EXPECT_EQ(street->layer(), 8);
    // A turn of 90 degrees about y swings forward from +z to +x; without the rotation x would be
    // 0.
    EXPECT_NEAR(street->transform().forward().x, 1, 1e-5);
    auto* lamp = street->getComponent<Lamp>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(lamp->enabled());
    // No frame has run and the lamp is disabled, so awake must already have happened while the
    // scene was being set, even for a disabled component.
    EXPECT_TRUE(lamp->sawBulbInAwake) << "fields are set before anything awakes";
    EXPECT_EQ(lamp->bulb->name(), "Bulb");
    EXPECT_FALSE(lamp->bulb->activeSelf());
    EXPECT_EQ(lamp->twin.get(), world.scene().find("Other")->getComponent<Lamp>());
    // The null entry keeps its place in the list as an empty reference instead of being dropped.
    EXPECT_EQ(lamp->spares.size(), 2u);
    EXPECT_FALSE(lamp->spares[1]);
    EXPECT_FLOAT_EQ(lamp->brightness, 0.5f);
    EXPECT_EQ(lamp->count, 3);
    EXPECT_TRUE(lamp->on);
    EXPECT_EQ(lamp->label, "Main");
    // The last two digits of #ff000080 are alpha: hex 80 is 128, about 0.502 of 255.
    EXPECT_NEAR(lamp->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(lamp->key, KeyCode::Space);
    EXPECT_EQ(lamp->twin->key, KeyCode::C) << "an enumeration may be given by its number";
}

TEST_F(SceneFile, AnEntryForAComponentTheObjectAlreadyHasSetsItsFields) {
    struct Case {
        // The JSON array pasted in as the object's components.
        const char* components;
        std::vector<int> charges;  // of the object's batteries, in order
    };
    // Torch first brings a Battery with charge 0; the entry with 7 fills that one, and an entry
    // with 8 then finds it already taken and adds a second, giving {7, 8}. With the Battery listed
    // first, Torch finds its requirement met and adds none. Two plain Battery entries stay two
    // components.
    const Case cases[] = {
        {R"([{"type": "Torch"}, {"type": "Battery", "charge": 7}])", {7}},
        {R"([{"type": "Battery", "charge": 7}, {"type": "Torch"}])", {7}},
        {R"([{"type": "Torch"}, {"type": "Battery", "charge": 7}, {"type": "Battery", "charge": 8}])",
         {7, 8}},
        {R"([{"type": "Battery", "charge": 7}, {"type": "Battery", "charge": 8}])", {7, 8}},
    };
    for (const Case& c : cases) {
        // Adds the case's JSON to a failure, since all the cases share the same assertions.
        SCOPED_TRACE(c.components);
        ASSERT_EQ(load(std::string(R"({"objects": [{"name": "A", "components": )") + c.components + "}]}"),
                  "");
        std::vector<int> charges;
        for (const Battery* b : world.scene().find("A")->getComponents<Battery>())
            charges.push_back(b->charge);
        EXPECT_EQ(charges, c.charges);
    }
}

TEST_F(SceneFile, BadFileNamesFileObjectPathAndFieldAndLeavesRunningSceneAlone) {
    // Lives in the running scene, so its presence after each case shows that a failed build
    // neither replaced nor emptied that scene.
    world.create("Survivor");
    struct Case {
        const char* text;
        const char* message;
    };
    // Object paths are joined with slashes, so a fault in child B of A is reported at A/B. Values
    // are not bent to fit: 1.5 for an integer is refused, not cut to 1.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "brightnes": 1}]}]})",
         "Test.json: A: Lamp: no field \"brightnes\""},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Lamp", "count": 1.5}]}]}]})",
         "Test.json: A/B: Lamp.count: expected a whole number, found 1.5"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Lmap"}]}]})",
         "Test.json: A: unknown component type \"Lmap\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "bulb": "A/Nope"}]}]})",
         "Test.json: A: Lamp.bulb: no object \"A/Nope\" in this file"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "twin": "B"}]}, {"name": "B"}]})",
         "Test.json: A: Lamp.twin: object \"B\" has no Lamp"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "key": "Spcae"}]}]})",
         "Test.json: A: Lamp.key: expected one of None, A,"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "spares": "A"}]}]})",
         "Test.json: A: Lamp.spares: expected an array, found \"A\""},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "Test.json: A: unknown key \"colour\""},
        {R"({"objects": [{"name": "A", "layer": "Nowhere"}]})", "Test.json: A: no layer named \"Nowhere\""},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         "Test.json: A: position: expected an array of 3 numbers, found [1,2]"},
        {"{\"objects\": [\n  {\"name\": \"A\",}\n]}", "Test.json: line 2 column"},
        {R"([1, 2])", "Test.json: (file): the file must hold a JSON object"},
    };
    for (const Case& c : cases) {
        std::string error = load(c.text);
        // A substring match, because some expected texts stop early, as with the list of key names
        // or the column number.
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error << "\nfor: " << c.text;
        EXPECT_NE(world.scene().find("Survivor"), nullptr) << c.text;
    }
}

TEST_F(SceneFile, BuildListSceneWithoutFileIsAPlaceholderAndUnknownNameFails) {
    // A root without scene files, so every load below has to manage without one.
    Assets::setRoot(::testing::TempDir() + "/no-assets-here");
    // Position in the list is the build index: Menu is 0 and GamePlay is 1.
    world.runtime().scenes().setBuildList({"Menu", "GamePlay"});
    auto scene = world.runtime().scenes().loadNow(1);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->name(), "GamePlay");
    EXPECT_EQ(scene->buildIndex(), 1);
    // The placeholder carries its message as the name of an object, so it can be found in the
    // scene as well as in the log.
    EXPECT_NE(scene->find("Scene \"GamePlay\" is not built yet"), nullptr);
    EXPECT_TRUE(world.logged("scene \"GamePlay\" is not built yet"));
    // A name outside the build list gets no placeholder, just null and a log line; the same goes
    // for a name with path parts and for an index past the end.
    EXPECT_EQ(world.runtime().scenes().loadNow("Elsewhere"), nullptr);
    EXPECT_TRUE(world.logged("no scene named \"Elsewhere\""));
    EXPECT_EQ(world.runtime().scenes().loadNow("../etc/passwd"), nullptr);
    EXPECT_TRUE(world.logged("is not a plain name"));
    EXPECT_EQ(world.runtime().scenes().loadNow(7), nullptr);
}

TEST_F(SceneFile, LoadAfterFrameAndInBackgroundReplaceTheScene) {
    Assets::setRoot(::testing::TempDir() + "/no-assets-here");
    world.runtime().scenes().setBuildList({"Menu", "GamePlay"});
    world.runtime().scenes().loadScene(0);
    // loadScene only queues the change; the old, unnamed scene stays until the frame has run.
    EXPECT_EQ(world.scene().name(), "");
    world.frames(1);
    EXPECT_EQ(world.scene().name(), "Menu");
    auto op = world.runtime().scenes().loadSceneAsync("GamePlay");
    // The file is read on a worker thread, so give it real time.
    for (int i = 0; i < 500 && !op->isDone(); ++i) {
        // Up to 500 waits of 2 ms allow at least a second. The frame in each pass lets the main
        // thread pick up the finished read and swap the scene.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        world.frames(1);
    }
    // The loop also ends when time runs out, so completion is checked separately.
    EXPECT_TRUE(op->isDone());
    // GamePlay has no file here either, and a placeholder counts as success.
    EXPECT_TRUE(op->succeeded());
    EXPECT_EQ(world.scene().name(), "GamePlay");
}

}  // namespace
}  // namespace engine::testing
