// RandomDestroy: the scene-wide switch, bound to a toggle, that turns the timed destruction of every AI car
// on or off. The switch is static: it starts off with the app and keeps its value across scene loads.
#pragma once

#include "engine/core/component.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gameplay {

class RandomDestroy : public engine::Behaviour {
public:
    static inline bool canDestroy = false;

    void Change(bool on);

    static void describe(engine::TypeInfo<RandomDestroy>& t);
};

}  // namespace gameplay
