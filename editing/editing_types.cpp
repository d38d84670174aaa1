// The scene-editing kit's registered component types.
#include "editing/editing_types.hpp"

#include "editing/change_color.hpp"
#include "editing/log_toast.hpp"
#include "editing/material_changer.hpp"
#include "editing/material_options_panel.hpp"
#include "editing/mesh_viewer_camera.hpp"
#include "editing/object_palette.hpp"
#include "editing/recolour_tool.hpp"
#include "editing/scene_changer.hpp"
#include "editing/screenshot.hpp"
#include "editing/undo_redo_manager.hpp"
#include "engine/core/type_registry.hpp"

namespace editing {

// Adds ten component types to the single registry behind TypeRegistry::instance(), each under a
// string equal to its class name. CopyClass looks types up in that same registry and copies no
// fields for one it can't find, so this has to run before a MaterialChanger with ChangeByTag
// starts spreading its setup to other objects.
void registerEditingTypes() {
    auto& registry = engine::TypeRegistry::instance();
    registry.add<UndoRedoManager>("UndoRedoManager");
    registry.add<ObjectPalette>("ObjectPalette");
    registry.add<ChangeColor>("ChangeColor");
    registry.add<MaterialChanger>("MaterialChanger");
    registry.add<MeshViewerCamera>("MeshViewerCamera");
    registry.add<Screenshot>("Screenshot");
    registry.add<SceneChanger>("SceneChanger");
    registry.add<RecolourTool>("RecolourTool");
    registry.add<MaterialOptionsPanel>("MaterialOptionsPanel");
    registry.add<LogToast>("LogToast");
}

}  // namespace editing
