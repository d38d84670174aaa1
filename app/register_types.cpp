// The registration list; each subsystem folder adds its own registration call here.
#include "app/register_types.hpp"

#include "app/gaze_demo_components.hpp"
#include "app/physics_demo_components.hpp"
#include "editing/editing_types.hpp"
#include "engine/anim/anim_types.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/core/core_types.hpp"
#include "engine/nav/nav_types.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/pointer/physics_pointer_types.hpp"
#include "engine/render/render_types.hpp"
#include "engine/ui/ui_types.hpp"
#include "frontend/frontend_types.hpp"
#include "gameplay/gameplay_types.hpp"
#include "gaze/gaze_types.hpp"
#include "gizmo/gizmo_types.hpp"
#include "packages/cinematic/cinematic_types.hpp"
#include "packages/colorpicker/colorpicker_types.hpp"
#include "packages/tween/tween_types.hpp"
#include "packages/vehicle/vehicle_types.hpp"

namespace app {

// Calls the registration functions one after another: the engine's subsystems first, then the
// packages, the demos, and the game's own types. Scripts find component types by name in the
// registry, so a component whose registration is not reached from here is answered with "no
// component type ... is registered". A new subsystem needs both its header and its call added.
void registerAllTypes() {
    engine::registerCoreTypes();
    engine::registerRenderTypes();
    engine::registerUiTypes();
    engine::registerPhysicsTypes();
    engine::registerPhysicsPointerTypes();
    engine::registerNavTypes();
    engine::registerAudioTypes();
    engine::registerAnimTypes();
    tween::registerTweenTypes();
    cinematic::registerCinematicTypes();
    colorpicker::registerColorPickerTypes();
    vehicle::registerVehicleTypes();
    // Adds ImmediateTriangleDemo, TriggerIndicator and ClickLogger, which scenes and scripts can
    // then refer to by these names.
    registerDemoTypes();
    registerGazeDemoTypes();
    gizmo::registerGizmoTypes();
    editing::registerEditingTypes();
    gameplay::registerGameplayTypes();
    frontend::registerFrontendTypes();
    GazeInput::registerGazeTypes();
}

}  // namespace app
