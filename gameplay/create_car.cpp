// The copy is a new car: its own start draws its own intervals.
#include "gameplay/create_car.hpp"

#include "engine/core/instantiate.hpp"
#include "engine/core/type_registry.hpp"
#include "gameplay/scene_templates.hpp"

namespace gameplay {

void CreateCar::Createcar() {
    if (engine::GameObject* car = liveTemplate(carTemplate, *this, "carTemplate"))
        engine::instantiate(*car, car->transform().position(), car->transform().rotation());
}

void CreateCar::describe(engine::TypeInfo<CreateCar>& t) {
    t.field("carTemplate", &CreateCar::carTemplate).method("Createcar", &CreateCar::Createcar);
}

}  // namespace gameplay
