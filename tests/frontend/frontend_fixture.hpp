// A headless menu scene for the front-end tests: the main menu with its panels, sounds and intro objects,
// the mode panel with a carousel, the level and loading panels, loaded from scene text so the registered
// names are exercised too, with the null audio backend recording what plays.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/audio/null/null_audio.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/render_types.hpp"
#include "engine/testing/world.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_types.hpp"
#include "frontend/frontend_types.hpp"
#include "gameplay/gameplay_types.hpp"
#include "packages/colorpicker/colorpicker_types.hpp"
#include "packages/tween/tween_types.hpp"
#include "tests/scene_path.hpp"

namespace frontend::testing {

// Supplies the menu scene as text and a test base class that loads it into a headless world. The
// constructor registers the component types the text names, attaches the audio system and gives
// the scene manager a reader that builds empty scenes. startMenu then loads the text directly,
// without going through that reader, and runs one frame. After that the helpers find objects by
// path and read the store and the recorded sounds. Values that the menu must see at start have to
// be stored before startMenu.
inline const char* kMenuText = R"({"objects": [
  {"name": "Menu", "components": [{"type": "Main_Menu",
    "VehicleSelection": "Canvas/Vehicle", "PrivacyPolicyPanel": "Canvas/Privacy", "settingPanel": "Canvas/Settings",
    "ExitPanel": "Canvas/Exit", "MainMenu": "Canvas/Main",
    "MusicToggle": ["Canvas/Main/MusicOff", "Canvas/Main/MusicOn"],
    "MainMenuSound": "Music", "Buttonsound": "Click",
    "uiThings": ["Canvas/Main/Title", "Canvas/Main/Buttons", "Canvas/Main/Road", "Canvas/Main/Lights"],
    "coinsText": "Canvas/Main/Coins", "playButton": "Canvas/Main/Play"}]},
  {"name": "Music", "components": [{"type": "AudioSource", "clip": "MenuTune", "loop": true}]},
  {"name": "Click", "components": [{"type": "AudioSource", "clip": "ButtonClick"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Main", "children": [
      {"name": "Title", "components": [{"type": "TweenAnimation", "kind": "Fade"}, {"type": "TweenVisualManager"}]},
      {"name": "Buttons", "components": [{"type": "TweenAnimation"}, {"type": "TweenVisualManager"}]},
      {"name": "Road", "components": [{"type": "TweenAnimation"}, {"type": "TweenVisualManager"}]},
      {"name": "Lights", "components": [{"type": "UILightsController", "redLight": "Canvas/Main/Lights/Red",
        "yellowLight": "Canvas/Main/Lights/Yellow", "greenLight": "Canvas/Main/Lights/Green",
        "car": "Canvas/Main/Road"}],
       "children": [{"name": "Red"}, {"name": "Yellow"}, {"name": "Green"}]},
      {"name": "Coins", "components": [{"type": "Text"}]},
      {"name": "Play", "components": [{"type": "Image"}, {"type": "Button",
        "onClick": [{"target": "Menu", "method": "PlayButton"}]}]},
      {"name": "MusicOff"}, {"name": "MusicOn", "active": false}]},
    {"name": "Privacy"}, {"name": "Settings", "active": false}, {"name": "Exit", "active": false},
    {"name": "Vehicle", "active": false},
    {"name": "Mode", "active": false, "components": [{"type": "ModeSeletion", "VehiclePanel": "Canvas/Vehicle",
      "ModePanel": "Canvas/Mode", "LevelPanel": "Canvas/Level", "signPanel": "Canvas/Signs",
      "loadingpanel": "Canvas/Loading", "coins": "Canvas/Mode/Coins"}],
     "children": [{"name": "Coins", "components": [{"type": "Text"}]}]},
    {"name": "Level", "active": false, "components": [{"type": "LevelSelection", "loadingscreen": "Canvas/Loading",
      "levelSelectionPanel": "Canvas/Level", "modeSelectionPanel": "Canvas/Mode", "coinText": "Canvas/Level/Coins"}],
     "children": [{"name": "Coins", "components": [{"type": "Text"}]}]},
    {"name": "Signs", "active": false},
    {"name": "Loading", "active": false, "components": [{"type": "LoadingPanel", "loadingSlider": "Canvas/Loading/Bar"}],
     "children": [{"name": "Bar", "components": [{"type": "Slider", "value": 1}]}]}]}
]})";

// The count rises in build and not in the constructor, so preparing a scene that is never built
// leaves it unchanged. The menu comes from text and so is not counted either.
class EmptyScene : public engine::PreparedScene {
public:
    EmptyScene(std::string name, int& loads) : name_(std::move(name)), loads_(loads) {}
    std::unique_ptr<engine::Scene> build() override {
        ++loads_;
        return std::make_unique<engine::Scene>(name_);
    }

private:
    std::string name_;
    // Refers to the fixture's own counter, so a prepared scene must not outlive the fixture.
    int& loads_;
};

class FrontendTest : public ::testing::Test {
protected:
    // Registration comes first because the scene text refers to components by their registered
    // type names, and loading needs those names known.
    FrontendTest() {
        engine::registerRenderTypes();
        engine::registerUiTypes();
        engine::registerAudioTypes();
        tween::registerTweenTypes();
        colorpicker::registerColorPickerTypes();
        gameplay::registerGameplayTypes();
        registerFrontendTypes();
        world.runtime().addSystem(audioSystem);
        world.runtime().scenes().setBuildList({"Menu", "GamePlay"});
        // The gameplay scene itself is not under test: an empty one stands in for it, counted as it loads.
        world.runtime().scenes().setReader(
            [this](const std::string& name, int) { return std::make_unique<EmptyScene>(name, loads); });
    }
    // Members are destroyed in reverse order, so audioSystem goes before world. Detaching it here
    // keeps the runtime from being left with a system that no longer exists.
    ~FrontendTest() override { world.runtime().removeSystem(audioSystem); }

    // Loads the menu text with the store as given and runs its first frame.
    void startMenu() {
        // A failed ASSERT_TRUE returns from this function only, which is also why it has to return
        // void.
        ASSERT_TRUE(world.loadSceneText(kMenuText, "Menu"));
        world.frames(1);
    }

    // By path from a root, active or not; a missing object fails the test at once.
    engine::GameObject& object(const std::string& path) {
        return engine::testing::objectAtPath(world.scene(), path);
    }
    template <class T>
    T& component(const std::string& path) {
        // The helper returns a reference, so a missing component cannot be passed back as null. It
        // throws instead, and GoogleTest reports the exception as a failure of the test.
        T* c = object(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }
    // Takes the parents into account: Canvas/Level/Coins has no inactive flag of its own, yet it
    // is not shown while Canvas/Level is inactive.
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
    std::string label(const std::string& path) { return component<engine::Text>(path).text; }
    // A key that was never written reads as 0, and several tests rely on that.
    int stored(const std::string& key) { return world.store().getInt(key); }
    // Each matching event adds 1, since the comparison converts to 0 or 1. The source is the name
    // of the object that carries the AudioSource, such as "Music", and the count covers events
    // since the last clearEvents.
    int count(engine::AudioEventKind kind, const std::string& source) const {
        int n = 0;
        for (const engine::AudioEvent& e : audio.events()) n += e.kind == kind && e.source == source;
        return n;
    }

    // Declared before world, so it is still alive while world and its reader are destroyed.
    int loads = 0;  // scenes built by the scene manager
    engine::testing::World world;
    engine::NullAudio audio;
    // Has to stay below world and audio, because it is constructed from both.
    engine::AudioSystem audioSystem{world.context(), audio};
};

}  // namespace frontend::testing
