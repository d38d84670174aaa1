// ObjectPalette: an eyedropper. While the primary pointer button is held over an object on its layers, it
// takes the colour under the pointer from the object's main texture — or the material's colour when the
// material has no texture — into `value`.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/layer_mask_codec.hpp"
#include "engine/core/layers.hpp"
#include "engine/math/math.hpp"

namespace engine {
template <class T>
class TypeInfo;
}  // namespace engine

namespace editing {

struct Texel {
    int x = 0, y = 0;
    friend bool operator==(Texel, Texel) = default;
};

class ObjectPalette : public engine::Behaviour {
public:
    engine::Color value{0, 0, 0, 0};
    engine::LayerMask _Layer = 0;

    void update() override;

    // The pixel a texture coordinate falls on: (u × width, v × height) truncated toward zero, kept inside
    // the texture so that u or v of 1 reads the last column or row.
    static Texel texelAt(engine::Vector2 uv, int width, int height);

    static void describe(engine::TypeInfo<ObjectPalette>& t);
};

}  // namespace editing
