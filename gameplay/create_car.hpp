// CreateCar: a button's action that adds one more AI car, a copy of a template car at the template's own
// place.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gameplay {

class CreateCar : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> carTemplate;

    void Createcar();

    static void describe(engine::TypeInfo<CreateCar>& t);
};

}  // namespace gameplay
