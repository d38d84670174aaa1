// The scene's render settings and their fields.
#include "engine/render/render_settings.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

// With several active ones, the order of findObjectsOfType decides. On nullptr, planCamera uses a
// default-constructed RenderSettings.
const RenderSettings* RenderSettings::of(Scene& scene) {
    for (RenderSettings* settings : scene.findObjectsOfType<RenderSettings>())
        if (settings->isActiveAndEnabled()) return settings;
    return nullptr;
}

// Ties each quoted field name to its member; a setting added to the class needs its own entry here
// to be described.
void RenderSettings::describe(TypeInfo<RenderSettings>& t) {
    t.field("ambientSkyColor", &RenderSettings::ambientSkyColor)
        .field("ambientGroundColor", &RenderSettings::ambientGroundColor)
        .field("fog", &RenderSettings::fog)
        .field("fogStart", &RenderSettings::fogStart)
        .field("fogEnd", &RenderSettings::fogEnd)
        .field("shadowDistance", &RenderSettings::shadowDistance);
}

}  // namespace engine
