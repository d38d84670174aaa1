// The front end's registered component types, under their class names.
#include "frontend/frontend_types.hpp"

#include "engine/core/type_registry.hpp"
#include "frontend/ad_triggers.hpp"
#include "frontend/camera_angles.hpp"
#include "frontend/camera_movement.hpp"
#include "frontend/car_color.hpp"
#include "frontend/changebackgroud_images.hpp"
#include "frontend/learn_sign_script.hpp"
#include "frontend/level_selection.hpp"
#include "frontend/loading_panel.hpp"
#include "frontend/main_menu.hpp"
#include "frontend/mode_seletion.hpp"
#include "frontend/setting_panel.hpp"
#include "frontend/vehicle_selection.hpp"

namespace frontend {

// Adds each front-end component class to the shared registry under a text key. The key is written
// out by hand beside the class, so renaming a class does not rename its key, and odd spellings
// such as ModeSeletion are part of it. A new component needs its header included above and one add
// call here.
void registerFrontendTypes() {
    auto& registry = engine::TypeRegistry::instance();
    registry.add<Main_Menu>("Main_Menu");
    // AdsCalling and banner have an empty describe, so they declare no fields or methods of their
    // own.
    registry.add<AdsCalling>("AdsCalling");
    registry.add<banner>("banner");
    registry.add<ModeSeletion>("ModeSeletion");
    registry.add<LevelSelection>("LevelSelection");
    registry.add<ChangebackgroudImages>("ChangebackgroudImages");
    registry.add<LoadingPanel>("LoadingPanel");
    registry.add<VehicleSelection>("VehicleSelection");
    registry.add<CarColor>("CarColor");
    registry.add<CameraAngles>("CameraAngles");
    registry.add<CameraMovement>("CameraMovement");
    registry.add<SettingPanel>("SettingPanel");
    registry.add<LearnSignScript>("LearnSignScript");
}

}  // namespace frontend
