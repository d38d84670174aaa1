// The adapter between the event system's raycaster list and physics ray casts.
#include "engine/physics/pointer/physics_raycaster.hpp"

#include <bit>

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/raycaster.hpp"

namespace engine {
namespace {

// Answers pointer queries with a physics ray cast. Enabling a PhysicsRaycaster creates this
// adapter and disabling it destroys it. The adapter reads the mask and camera from its owner at
// each query, so changes to them apply at once, and it reports no hit when the owner reference is
// empty.
class ColliderRaycaster : public Raycaster {
public:
    explicit ColliderRaycaster(PhysicsRaycaster& owner)
        : Raycaster(PhysicsRaycaster::kPriority), owner_(&owner) {}

    std::optional<PointerHit> raycast(Vector2 screen) override {
        PhysicsRaycaster* owner = owner_.get();
        if (!owner) return std::nullopt;
        const Camera* camera = owner->getComponent<Camera>();
        // The mask is reinterpreted bit for bit, so the default of -1 becomes all bits set. A null
        // camera makes the cast use the main one.
        auto hit = Physics::raycastFromScreen(screen, std::bit_cast<LayerMask>(owner->eventMask), camera);
        if (!hit || !hit->gameObject) return std::nullopt;
        return PointerHit{Ref<GameObject>(hit->gameObject), hit->distance, hit->point, screen};
    }

private:
    Ref<PhysicsRaycaster> owner_;
};

}  // namespace

PhysicsRaycaster::PhysicsRaycaster() = default;
PhysicsRaycaster::~PhysicsRaycaster() = default;

void PhysicsRaycaster::onEnable() {
    raycaster_ = std::make_unique<ColliderRaycaster>(*this);
}

void PhysicsRaycaster::onDisable() {
    raycaster_.reset();
}

void PhysicsRaycaster::describe(TypeInfo<PhysicsRaycaster>& t) {
    t.field("eventMask", &PhysicsRaycaster::eventMask);
}

}  // namespace engine
