// Recording snapshots with the change test, and applying or rebuilding them.
#include "editing/object_system.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/renderers.hpp"

namespace editing {
namespace {

// Closer than 0.00001 counts as the same place or scale.
bool samePoint(engine::Vector3 a, engine::Vector3 b) {
    // The squared length is compared with the squared tolerance, 0.00001 × 0.00001 = 1e-10, which
    // spares a square root.
    return (a - b).sqrMagnitude() < 1e-10f;
}

// q and -q are one rotation, so the sign of the dot product does not matter.
bool sameRotation(engine::Quaternion a, engine::Quaternion b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so
    // 0.999999 lets rotations up to about 0.16 degrees apart count as equal.
    return std::fabs(engine::Quaternion::dot(a, b)) > 0.999999f;
}

}  // namespace

// `_Material` and `_Mesh` stay empty when the object has no renderer or filter; Call and CreateObj
// test for that before using them.
ObjectInfo ObjectSystem::snapshot(engine::GameObject& gameObj) {
    ObjectInfo info;
    engine::Transform& t = gameObj.transform();
    info._Object = &gameObj;
    info._Name = gameObj.name();
    info._Position = t.position();
    info._Scale = t.localScale();
    info._Rotation = t.rotation();
    if (auto* renderer = gameObj.getComponent<engine::MeshRenderer>()) info._Material = renderer->material();
    if (auto* filter = gameObj.getComponent<engine::MeshFilter>()) info._Mesh = filter->mesh;
    return info;
}

void ObjectSystem::Store(engine::GameObject& gameObj, int spot) {
    ObjectInfo info = snapshot(gameObj);
    // The comparison is with the current snapshot at `_spot`, not with the `spot` passed in. An
    // unchanged object leaves both the list and `_spot` as they were.
    if (!IsNew(info, _spot)) return;
    const int p = SetSpot(spot);
    _spot = p;
    // `p` is 1-based, hence the minus one. With three snapshots and `spot` 1, `p` is 2: the new
    // one lands at index 1 and the old second and third become third and fourth.
    StoredObj.insert(StoredObj.begin() + (p - 1), std::move(info));
}

bool ObjectSystem::IsNew(const ObjectInfo& obj, int spot) const {
    if (StoredObj.empty()) return true;
    // A position outside 1..size has nothing to compare with, so the snapshot counts as new.
    if (spot < 1 || spot > static_cast<int>(StoredObj.size())) return true;
    const ObjectInfo& current = StoredObj[static_cast<std::size_t>(spot - 1)];
    // The object's id is compared too, so another object with the same name, place and material
    // still gets its own snapshot.
    const bool same = obj._Object.id() == current._Object.id() && obj._Name == current._Name &&
                      samePoint(obj._Position, current._Position) &&
                      sameRotation(obj._Rotation, current._Rotation) &&
                      samePoint(obj._Scale, current._Scale) && obj._Material == current._Material;
    return !same;
}

int ObjectSystem::SetSpot(int set) const {
    const int size = static_cast<int>(StoredObj.size());
    // A position at or past the end means append. With three snapshots, 1 gives 2, while 3 and 7
    // both give 4.
    return set < size ? set + 1 : size + 1;
}

void ObjectSystem::Call(int Slot) {
    // `Slot` is 0-based while `_spot` is 1-based, so a caller holding `_spot` passes `_spot - 1`.
    if (Slot < 0 || Slot >= static_cast<int>(StoredObj.size())) return;
    const ObjectInfo& info = StoredObj[static_cast<std::size_t>(Slot)];
    engine::GameObject* object = info._Object.get();
    if (!object) return;
    if (!info._Name.empty()) object->setName(info._Name);
    engine::Transform& t = object->transform();
    t.setPosition(info._Position);
    t.setRotation(info._Rotation);
    t.setLocalScale(info._Scale);
    // With no recorded material the renderer keeps what it has now; name and transform are already
    // restored by this point.
    if (!info._Material) return;
    if (auto* renderer = object->getComponent<engine::MeshRenderer>()) {
        // Written into the slot directly: the recorded material is normally this renderer's own copy, and
        // must stay its own rather than be copied again on the next snapshot.
        if (renderer->sharedMaterials.empty())
            renderer->sharedMaterials.push_back(info._Material);
        else
            renderer->sharedMaterials.items().front() = info._Material;
    }
}

engine::GameObject* ObjectSystem::CreateObj(int Slot) {
    if (Slot < 0 || Slot >= static_cast<int>(StoredObj.size())) {
        engine::log::error("ObjectSystem.CreateObj: there is no snapshot " + std::to_string(Slot) +
                           " in a history of " + std::to_string(StoredObj.size()));
        return nullptr;
    }
    const ObjectInfo& info = StoredObj[static_cast<std::size_t>(Slot)];
    engine::GameObject& object = engine::createObject(info._Name.empty() ? "GameObject" : info._Name);
    engine::Transform& t = object.transform();
    t.setPosition(info._Position);
    t.setRotation(info._Rotation);
    t.setLocalScale(info._Scale);
    // The renderer is added even without a recorded material, but the filter below only when there
    // is a mesh to give it.
    auto& renderer = object.addComponent<engine::MeshRenderer>();
    if (info._Material) renderer.setSharedMaterial(info._Material);
    if (info._Mesh) object.addComponent<engine::MeshFilter>().mesh = info._Mesh;
    return &object;
}

}  // namespace editing
