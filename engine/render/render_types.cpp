// Registration of the render folder's component types.
#include "engine/render/render_types.hpp"

#include "engine/assets/scene_file.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/model_file.hpp"
#include "engine/render/render_assets.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/renderers.hpp"

namespace engine {

// Enters five component types, RenderSettings among them, in the shared type registry under fixed
// string names, then installs instantiateModel and preloadTexture as the model instancer and the
// asset preloader, passed as functions for other code to call.
void registerRenderTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<Camera>("Camera");
    registry.add<MeshFilter>("MeshFilter");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<Light>("Light");
    registry.add<RenderSettings>("RenderSettings");
    setModelInstancer(instantiateModel);
    setAssetPreloader(preloadTexture);
}

}  // namespace engine
