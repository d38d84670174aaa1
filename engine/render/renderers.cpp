// Mesh filters, mesh renderers with their copy-on-write material slots, and lights.
#include "engine/render/renderers.hpp"

#include "engine/core/type_registry.hpp"

namespace engine {

// Gives a mesh renderer private material copies on demand and binds field names to the members of
// filters, renderers and lights. Both material() and materials() go through ownSlot(), which puts
// the copy into sharedMaterials itself, so sharedMaterial() returns that copy from then on. The
// weak pointers in owned_ run parallel to the slots and tell a private copy from a material
// assigned from outside.
void MeshFilter::describe(TypeInfo<MeshFilter>& t) {
    t.field("mesh", &MeshFilter::mesh);
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.items().front();
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials.items().front() = std::move(material);
    // Forgets the earlier copy, so the next material() call copies again, even if the caller
    // passed that very copy back in.
    if (!owned_.empty()) owned_.front().reset();
}

std::shared_ptr<Material> MeshRenderer::ownSlot(std::size_t slot) {
    // Slots can be added straight to the public list, so owned_ catches up here; new entries are
    // empty and match no material.
    if (owned_.size() < sharedMaterials.size()) owned_.resize(sharedMaterials.size());
    std::shared_ptr<Material>& current = sharedMaterials.items()[slot];
    if (!current) return nullptr;
    // An expired entry locks to null, which cannot equal the non-null current.
    if (owned_[slot].lock() == current) return current;
    auto copy = std::make_shared<Material>(*current);
    copy->setName(current->name() + " (Instance)");
    current = copy;
    owned_[slot] = copy;
    return copy;
}

std::shared_ptr<Material> MeshRenderer::material() {
    return sharedMaterials.empty() ? nullptr : ownSlot(0);
}

List<std::shared_ptr<Material>>& MeshRenderer::materials() {
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i) ownSlot(i);
    return sharedMaterials;
}

void MeshRenderer::describe(TypeInfo<MeshRenderer>& t) {
    t.field("materials", &MeshRenderer::sharedMaterials);
}

const std::vector<std::pair<std::string_view, LightType>>& enumNames(LightType) {
    static const std::vector<std::pair<std::string_view, LightType>> names = {
        {"Directional", LightType::Directional},
        {"Point", LightType::Point},
        {"Spot", LightType::Spot},
    };
    return names;
}

void Light::describe(TypeInfo<Light>& t) {
    // A scene file's component entry uses "type" for the component's own type, so the light's kind is
    // "lightType" there.
    t.field("lightType", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle)
        .field("shadows", &Light::shadows);
}

}  // namespace engine
