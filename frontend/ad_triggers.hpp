// AdsCalling and banner: scene objects that ask the advertising service for a full-screen interstitial, or
// to show the banner, each time they are enabled.
#pragma once

#include "engine/core/component.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace frontend {

class AdsCalling : public engine::Behaviour {
public:
    void onEnable() override;

    static void describe(engine::TypeInfo<AdsCalling>&) {}
};

class banner : public engine::Behaviour {
public:
    void onEnable() override;

    static void describe(engine::TypeInfo<banner>&) {}
};

}  // namespace frontend
