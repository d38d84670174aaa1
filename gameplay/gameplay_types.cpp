// The gameplay scene's registered component types, under their class names.
#include "gameplay/gameplay_types.hpp"

#include "engine/core/type_registry.hpp"
#include "gameplay/car_ai.hpp"
#include "gameplay/car_indicators.hpp"
#include "gameplay/catch_fire.hpp"
#include "gameplay/complection_panel.hpp"
#include "gameplay/create_car.hpp"
#include "gameplay/engine_start_sound.hpp"
#include "gameplay/failed_panel_script.hpp"
#include "gameplay/gam_manager.hpp"
#include "gameplay/hud_key.hpp"
#include "gameplay/mini_map.hpp"
#include "gameplay/objextivetext.hpp"
#include "gameplay/player_script.hpp"
#include "gameplay/random_destroy.hpp"
#include "gameplay/road_lights.hpp"
#include "gameplay/stop_cut_scene.hpp"
#include "gameplay/stop_tyers_cut_scene.hpp"
#include "gameplay/timer_script.hpp"
#include "gameplay/ui_lights_controller.hpp"

namespace gameplay {

// Enters the scene's component classes in the type registry, each under a string equal to its
// class name. The registry has to be filled before a scene that uses these components is loaded. A
// new component needs its include above and a line here, and a renamed class needs its string
// looked at too, because scenes refer to the string and not to the C++ type.
void registerGameplayTypes() {
    auto& registry = engine::TypeRegistry::instance();
    registry.add<GamManager>("GamManager");
    registry.add<PlayerScript>("PlayerScript");
    registry.add<TimerScript>("TimerScript");
    registry.add<ComplectionPanel>("ComplectionPanel");
    // The string keeps the class's own spelling, lower-case first letter included; Objextivetext
    // and StopTyersCutScene below do the same.
    registry.add<failedPanelScript>("failedPanelScript");
    registry.add<Objextivetext>("Objextivetext");
    registry.add<RoadLights>("RoadLights");
    registry.add<UILightsController>("UILightsController");
    registry.add<StopCutScene>("StopCutScene");
    registry.add<StopTyersCutScene>("StopTyersCutScene");
    registry.add<CarIndicators>("CarIndicators");
    registry.add<EngineStartSound>("EngineStartSound");
    registry.add<CarAI>("CarAI");
    registry.add<CatchFire>("CatchFire");
    registry.add<CreateCar>("CreateCar");
    registry.add<RandomDestroy>("RandomDestroy");
    registry.add<HudKey>("HudKey");
    registry.add<MiniMap>("MiniMap");
}

}  // namespace gameplay
