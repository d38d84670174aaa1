// Vehicle selection and the car in play: the stored options and their fallbacks, the body colour, the
// preview's scrollbar zoom and turn, and the drag orbit.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/screen.hpp"
#include "engine/render/renderers.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scrollbar.hpp"
#include "frontend/camera_angles.hpp"
#include "frontend/car_color.hpp"
#include "frontend/vehicle_selection.hpp"
#include "frontend_fixture.hpp"
#include "packages/colorpicker/color_picker_ui.hpp"

namespace frontend::testing {
namespace {

// Follows the car's options from the selection panel through the store to the car in play, then
// checks the preview's zoom, turn and drag. The selection buttons store the indices CarRimColor,
// CarTopColor and Horn, and the car is activated only afterwards so that it finds them. These
// swatches fill the colour lists on both sides, so one index means the same colour in the menu and
// on the car. The preview tests load a small scene of their own in place of the menu.
const engine::Color kSwatches[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};

class VehicleTest : public FrontendTest {
protected:
    // Fixes the width the drag test counts on: 320 of 1280 pixels are a quarter of the screen.
    VehicleTest() { engine::Screen::setSize(1280, 720); }

    // Makes a new material at each call, so "Sticker1" in the menu and "Sticker1" on the car are
    // two objects, and the tests compare names instead of pointers.
    std::shared_ptr<engine::Material> material(const std::string& name, engine::Color c = {1, 1, 1, 1}) {
        auto m = std::make_shared<engine::Material>(engine::Shader::find("Standard"));
        m->setName(name);
        m->setColor(c);
        return m;
    }
    engine::List<engine::Ref<engine::GameObject>> swatches() {
        engine::List<engine::Ref<engine::GameObject>> out;
        for (engine::Color c : kSwatches) {
            engine::GameObject& s = world.create("Swatch");
            s.addComponent<engine::Image>().color = c;
            out.push_back(&s);
        }
        return out;
    }
    // The first material bears the object's own name, so finding "Sticker1" on the roof proves
    // that it was exchanged. Each object also gets its own material, so a colour set on one cannot
    // appear on another through sharing.
    engine::GameObject& rendered(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject& o = world.create(name, parent);
        o.addComponent<engine::MeshRenderer>().setSharedMaterial(material(name));
        return o;
    }
    std::shared_ptr<engine::AudioClip> clip(const std::string& name) {
        // 800 samples of zero at 8000 per second make a tenth of a second of silence.
        return engine::AudioClip::fromSamples(name, std::vector<std::int16_t>(800), 8000);
    }

    // The gameplay car with the options component, not yet started.
    CarColor& car() {
        engine::GameObject& o = world.create("Car");
        // The caller activates the car once the store holds the wanted values, and by then the
        // lists below are filled too.
        o.setActive(false);
        auto& c = o.addComponent<CarColor>();
        c.color = swatches();
        c.headcarmat = {material("Sticker0"), material("Sticker1")};
        c.hornsound = {clip("Horn1"), clip("Horn2")};
        c.material = material("Body", {0.2f, 0.2f, 0.2f, 1});
        c.rimcolor = material("Rims");
        c.carTop = &rendered("Roof", &o.transform());
        // Recorded sounds carry this object's name, which sets the car's "Horn" apart from the
        // "PreviewHorn" of the menu.
        engine::GameObject& horn = world.create("Horn", &o.transform());
        horn.addComponent<engine::AudioSource>();
        c.hornplayer = &horn;
        return c;
    }
    std::string roofMaterial() {
        return object("Car/Roof").getComponent<engine::MeshRenderer>()->sharedMaterial()->name();
    }
};

TEST_F(VehicleTest, TheOptionsChosenInTheMenuDressTheCarInPlay) {
    startMenu();
    engine::GameObject& panel = world.create("Vehicle");
    panel.setActive(false);
    auto& selection = panel.addComponent<VehicleSelection>();
    selection.rimColorImages = swatches();
    selection.carheadmaterials = {material("Sticker0"), material("Sticker1")};
    // The rim gets two children so the test can tell which of them takes the colour along with the
    // rim itself.
    engine::GameObject& rim = rendered("Rim");
    rendered("Hub0", &rim.transform());
    rendered("Hub1", &rim.transform());
    selection.rimColor = &rim;
    selection.carheadstickerobj = &rendered("PreviewRoof");
    engine::GameObject& horn = world.create("PreviewHorn");
    horn.addComponent<engine::AudioSource>();
    selection.hornplayer = &horn;
    selection.hornSound = {clip("Horn1"), clip("Horn2")};
    selection.coinText = &world.create("Coins").addComponent<engine::Text>();
    panel.setActive(true);
    world.frames(1);
    EXPECT_EQ(selection.coinText->text, " 0");

    selection.RimColorButtons(2);
    auto colour = [&](const std::string& path) {
        return object(path).getComponent<engine::MeshRenderer>()->material()->color();
    };
    EXPECT_EQ(colour("Rim"), kSwatches[2]);
    EXPECT_EQ(colour("Rim/Hub1"), kSwatches[2]) << "child 1 is recoloured too";
    // Hub0 keeps the white that material() gives by default, so the colour does not spread to
    // every child.
    EXPECT_EQ(colour("Rim/Hub0"), engine::Color::white());
    selection.CarHeadStickerSet(1);
    EXPECT_EQ(object("PreviewRoof").getComponent<engine::MeshRenderer>()->sharedMaterial()->name(),
              "Sticker1");
    selection.GameHorn(1);
    EXPECT_EQ(count(engine::AudioEventKind::Play, "PreviewHorn"), 1);
    // Each button stored the index it was given: 2 for the rims, 1 for the sticker and 1 for the
    // horn.
    EXPECT_EQ((std::vector{stored("CarRimColor"), stored("CarTopColor"), stored("Horn")}),
              (std::vector{2, 1, 1}));

    // Built only after the buttons have stored their choices; the car shares no object with the
    // panel, so the store is the link between them.
    CarColor& c = car();
    c.gameObject().setActive(true);
    world.frames(1);
    EXPECT_EQ(c.rimcolor->color(), kSwatches[2]);
    EXPECT_EQ(roofMaterial(), "Sticker1");
    c.playerhorn();
    world.frames(1);
    // Calling back() on an empty list is undefined, so the test stops here if nothing was
    // recorded.
    ASSERT_FALSE(audio.events().empty());
    EXPECT_EQ(audio.events().back().source, "Horn");
    // Index 1 picks the second clip of the list, "Horn2".
    EXPECT_EQ(audio.events().back().clip, "Horn2");
}

TEST_F(VehicleTest, AStoredIndexBeyondItsListServesTheFirstEntryWithOneWarning) {
    struct Case {
        const char* key;
        int value;
    };
    // The values lie just past the end of three swatches, well past the end of two stickers, and
    // below zero.
    for (const Case& c : {Case{"CarRimColor", 3}, Case{"CarTopColor", 7}, Case{"Horn", -1}}) {
        SCOPED_TRACE(c.key);
        startMenu();
        // All three keys get the valid index 1 before one is overwritten, so each case has a
        // single bad value and the other two options must still give their second entry.
        world.store().setInt("CarRimColor", 1);
        world.store().setInt("CarTopColor", 1);
        world.store().setInt("Horn", 1);
        world.store().setInt(c.key, c.value);
        // The local variable hides the method of the same name even in its own initializer, so
        // this-> is needed to reach the method.
        CarColor& car = this->car();
        car.gameObject().setActive(true);
        world.frames(1);
        car.playerhorn();
        world.frames(1);
        const std::string key = c.key;
        // For "CarRimColor" with 3 the rims fall back to swatch 0, while the roof still has
        // "Sticker1" and the horn plays "Horn2".
        EXPECT_EQ(car.rimcolor->color(), kSwatches[key == "CarRimColor" ? 0 : 1]);
        EXPECT_EQ(roofMaterial(), key == "CarTopColor" ? "Sticker0" : "Sticker1");
        EXPECT_EQ(audio.events().back().clip, key == "Horn" ? "Horn1" : "Horn2");
        const std::string warning = "stored \"" + key + "\" " + std::to_string(c.value) + " is not one of";
        int warnings = 0;
        // Adds 1 for each log line that contains the text, such as: stored "Horn" -1 is not one
        // of. Counting comes after the horn has sounded, so a repeated warning at that point would
        // be noticed.
        for (const std::string& line : world.logLines()) warnings += line.find(warning) != std::string::npos;
        EXPECT_EQ(warnings, 1);
        EXPECT_EQ(stored(key), c.value) << "the stored value is left alone";
        // The log and the events last beyond a scene load, so they are emptied to keep this case
        // out of the next one's counts.
        world.clearLog();
        audio.clearEvents();
    }
}

TEST_F(VehicleTest, TheBodyKeepsItsOwnColourUntilAColourPickerHasRun) {
    startMenu();
    // This car belongs to the first scene, so the reference must not be used after the second
    // startMenu.
    CarColor& before = car();
    before.gameObject().setActive(true);
    world.frames(1);
    EXPECT_EQ(before.material->color(), (engine::Color{0.2f, 0.2f, 0.2f, 1}));

    engine::GameObject& pickerObject = world.create("Picker");
    // The colour is set while the picker is inactive, so it is already there when the picker
    // starts.
    pickerObject.setActive(false);
    pickerObject.addComponent<colorpicker::ColorPickerUI>().value = {0.1f, 0.5f, 0.9f, 1};
    pickerObject.setActive(true);
    world.frames(1);
    startMenu();  // the picker's scene is gone; its colour stays for the car
    CarColor& after = car();
    after.gameObject().setActive(true);
    world.frames(1);
    EXPECT_EQ(after.material->color(), (engine::Color{0.1f, 0.5f, 0.9f, 1}));
}

// The eye starts 10 units from the stage, as distanceToTarget says: at a pitch of 10 degrees the
// height is 10 * sin 10 = 1.73648 and the depth 10 * cos 10 = 9.84808. The scrollbars call the rig
// by method name, so moving a bar in a test runs the same path as in play.
inline const char* kPreviewText = R"({"objects": [
  {"name": "Stage", "position": [0, 0, 0]},
  {"name": "Rig", "rotation": [10, 30, 0], "components": [{"type": "CameraAngles", "ScrollX": "Canvas/Zoom",
    "ScrollY": "Canvas/Turn", "center": "Stage"}]},
  {"name": "Eye", "position": [0, 1.73648, -9.84808], "rotation": [10, 0, 0],
   "components": [{"type": "Camera"}, {"type": "CameraMovement", "mycam": "Eye", "target": "Stage",
                   "distanceToTarget": 10}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Zoom", "components": [{"type": "Scrollbar", "value": 0.5,
      "onValueChanged": [{"target": "Rig", "method": "ChangeX"}]}]},
    {"name": "Turn", "components": [{"type": "Scrollbar",
      "onValueChanged": [{"target": "Rig", "method": "ChangeY"}]}]}]}
]})";

TEST_F(VehicleTest, TheZoomScrollbarScalesTheStageOnlyAboveAFifthAndTheTurnIsAbsolute) {
    ASSERT_TRUE(world.loadSceneText(kPreviewText));
    world.frames(1);
    // The scene text gives the rig a yaw of 30 degrees, and its start takes 15 off.
    EXPECT_NEAR(object("Rig").transform().eulerAngles().y, 15, 1e-3) << "started 15 degrees to the left";
    auto& zoom = component<engine::Scrollbar>("Canvas/Zoom");
    engine::Transform& stage = object("Stage").transform();
    // Above 0.2 the scale is twice the value: 0.25 gives 0.5, 0.21 gives 0.42 and 1 gives 2. At
    // 0.2 and 0.1 the stage keeps the scale of the case before, 0.5 and 2, so the order of the
    // cases matters.
    struct Case {
        float value, scale;
    };
    // 0.2 doubles to exactly 0.4 in single precision: no zoom.
    for (Case c : {Case{0.25f, 0.5f}, Case{0.2f, 0.5f}, Case{0.21f, 0.42f}, Case{1, 2}, Case{0.1f, 2}}) {
        zoom.setValue(c.value);
        EXPECT_NEAR(stage.localScale().x, c.scale, 1e-6) << "zoom " << c.value;
        EXPECT_EQ(stage.localScale().y, stage.localScale().x);
    }
    auto& turn = component<engine::Scrollbar>("Canvas/Turn");
    // The yaw is 360 - 100 * value, so 0.5 gives 310 and 0.2 gives 340. Going back to 0.5 must
    // give 310 again, which a turn added to the previous one would not.
    for (float value : {0.5f, 0.2f, 0.5f}) {
        turn.setValue(value);
        EXPECT_NEAR(stage.eulerAngles().y, 360 - 100 * value, 1e-3) << "turn " << value;
    }
}

TEST_F(VehicleTest, DraggingOrbitsTheCameraFromZeroOnTheFirstFrameToHalfACircleAcrossTheScreen) {
    ASSERT_TRUE(world.loadSceneText(kPreviewText));
    world.frames(1);
    engine::Transform& eye = object("Eye").transform();
    const engine::Vector3 start = eye.position();
    // The pointer is placed before the button goes down, so the drag begins at the centre of the
    // screen.
    world.script().mouseMoveTopLeft(640, 360);
    world.script().mouseButton(0, true);
    world.frames(1);
    EXPECT_NEAR((eye.position() - start).magnitude(), 0, 1e-3) << "no turn in the frame of pointer-down";
    // The pointer moves 320 pixels of 1280, and the full width stands for 180 degrees, so 0.25 *
    // 180 = 45.
    world.script().mouseMoveTopLeft(960, 360);  // a quarter of the width: 45 degrees
    world.frames(1);
    EXPECT_NEAR(eye.eulerAngles().y, 45, 1e-3);
    EXPECT_NEAR(eye.eulerAngles().x, 10, 1e-3) << "the pitch stays";
    // The camera moves on a circle around the stage, so its distance must still be the 10 units it
    // began with.
    EXPECT_NEAR((eye.position() - object("Stage").transform().position()).magnitude(), 10, 1e-4);
    world.script().mouseButton(0, false);
    // Lets the release be seen in a frame of its own. The pointer then moves three quarters of the
    // width, which would turn the camera by 135 degrees if the drag were still on.
    world.frames(1);
    world.script().mouseMoveTopLeft(0, 360);
    world.frames(1);
    EXPECT_NEAR(eye.eulerAngles().y, 45, 1e-3) << "no turn once released";
}

}  // namespace
}  // namespace frontend::testing
