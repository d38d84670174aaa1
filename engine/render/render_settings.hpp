// RenderSettings: how one scene is lit and seen, beyond its lights: the ambient light that keeps faces in
// shadow from going black, distance fog, and how far from the camera the sun's shadow reaches. A scene
// without one gets the defaults.
#pragma once

#include "engine/core/component.hpp"
#include "engine/math/color.hpp"

namespace engine {

template <class T>
class TypeInfo;
class Scene;

class RenderSettings : public Behaviour {
public:
    // Hemisphere ambient: faces turned up get the sky's colour, faces turned down the ground's.
    Color ambientSkyColor{0.42f, 0.48f, 0.58f, 1};
    Color ambientGroundColor{0.24f, 0.22f, 0.2f, 1};
    // Linear fog from fogStart to fogEnd metres, towards the camera's horizon colour.
    bool fog = false;
    float fogStart = 40;
    float fogEnd = 300;
    float shadowDistance = 40;

    // The first enabled one in `scene`; nullptr when there is none.
    static const RenderSettings* of(Scene& scene);

    static void describe(TypeInfo<RenderSettings>& t);
};

}  // namespace engine
