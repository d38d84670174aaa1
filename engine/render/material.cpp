// Material properties and the pass that immediate-mode drawing uses.
#include "engine/render/material.hpp"

#include "engine/core/log.hpp"
#include "engine/render/immediate.hpp"

namespace engine {

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

// A colour never set reads as white, so this can't tell an unset property from a white one.
// "_MainTex" also reads as white unless a colour was stored under that name, since the texture is
// kept apart from colors_.
Color Material::getColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::white() : it->second;
}

void Material::setColor(std::string_view property, Color c) {
    colors_.insert_or_assign(std::string(property), c);
}

bool Material::hasProperty(std::string_view property) const {
    return property == "_Color" || property == "_MainTex" || colors_.contains(property);
}

bool Material::setPass(int pass) {
    if (pass != 0) {
        log::error("Material.setPass: material \"" + name_ + "\" has no pass " + std::to_string(pass) +
                   " (pass 0 is the only one)");
        return false;
    }
    // lock() gives null for a material on the stack or in a std::unique_ptr, where
    // shared_from_this() would throw.
    std::shared_ptr<Material> self = weak_from_this().lock();
    if (!self) {
        log::error("Material.setPass: material \"" + name_ +
                   "\" is not owned by a std::shared_ptr (make it with std::make_shared<Material>)");
        return false;
    }
    // Immediate::begin copies this pointer into its batch, so setPass must come before begin; a
    // batch already open keeps its earlier material.
    Immediate::setMaterial(std::move(self));
    return true;
}

}  // namespace engine
