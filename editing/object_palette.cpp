// The eyedropper's pick: the texel under the pointer on a mesh collider, else the material's colour.
#include "editing/object_palette.hpp"

#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderers.hpp"
#include "engine/render/texture.hpp"

namespace editing {
namespace {

// Picks the colour under the pointer into `value` while mouse button 0 is held; ChangeColor can
// read it from there. update() casts a ray from the main camera against _Layer and takes the
// material's colour if it has no texture, otherwise the texel that texelAt() finds. When nothing
// usable is hit, the last pick stays.
int truncatedInside(float coordinate, int size) {
    const float pixel = coordinate * static_cast<float>(size);
    if (!(pixel > 0)) return 0;  // also a coordinate that is not a number
    if (pixel >= static_cast<float>(size)) return size - 1;
    return static_cast<int>(pixel);
}

}  // namespace

// On a 256 x 128 picture, uv (0.5, 1) gives texel (128, 127): 0.5 * 256 is 128, while 1 * 128
// reaches the height and is held at the last row.
Texel ObjectPalette::texelAt(engine::Vector2 uv, int width, int height) {
    return {truncatedInside(uv.x, width), truncatedInside(uv.y, height)};
}

void ObjectPalette::update() {
    if (!engine::Input::getMouseButton(0)) return;
    engine::Camera* main = engine::Camera::main();
    if (!main) return;
    const engine::Vector2 mouse = engine::Input::mousePosition();
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(main->screenPointToRay({mouse.x, mouse.y, 0}), hit,
                                  engine::Physics::kInfinity, _Layer))
        return;
    auto* renderer = hit.gameObject->getComponent<engine::MeshRenderer>();
    if (!renderer) return;
    const std::shared_ptr<engine::Material> material = renderer->sharedMaterial();
    if (!material) return;
    if (!material->mainTexture()) {
        value = material->color();
        return;
    }
    // Only a mesh collider's hit supplies uv here; with another collider it stays (0, 0), and so
    // does the texel picked.
    engine::Vector2 uv{0, 0};
    if (dynamic_cast<engine::MeshCollider*>(hit.collider))
        uv = hit.textureCoord;
    else
        engine::log::warning("The Object that is being hit does not have a MeshCollider.");
    auto* picture = dynamic_cast<engine::Texture2D*>(material->mainTexture().get());
    if (!picture || !picture->isReadable()) return;
    const Texel texel = texelAt(uv, picture->width(), picture->height());
    const engine::Color c = picture->getPixel(texel.x, texel.y);
    // Alpha is set to 1, so a see-through texel still gives an opaque colour, unlike the
    // untextured case, which keeps the material's alpha.
    value = {c.r, c.g, c.b, 1};
}

void ObjectPalette::describe(engine::TypeInfo<ObjectPalette>& t) {
    t.field("value", &ObjectPalette::value).field("_Layer", &ObjectPalette::_Layer);
}

}  // namespace editing
