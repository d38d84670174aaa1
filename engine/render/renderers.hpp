// What a scene object shows: a mesh filter with its mesh, a mesh renderer with its material slots, lights.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/list.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/render_codecs.hpp"

namespace engine {

template <class T>
class TypeInfo;

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    static void describe(TypeInfo<MeshFilter>& t);
};

class MeshRenderer : public Behaviour {
public:
    // One material per sub-mesh slot; the renderer draws the whole mesh with slot 0 and overlays the rest.
    List<std::shared_ptr<Material>> sharedMaterials;

    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material in slot 0, copied from the shared one the first time it is asked for,
    // so changing it changes only this renderer.
    std::shared_ptr<Material> material();
    // Every slot, each made this renderer's own as material() does.
    List<std::shared_ptr<Material>>& materials();

    static void describe(TypeInfo<MeshRenderer>& t);

private:
    std::shared_ptr<Material> ownSlot(std::size_t slot);

    // The copy each slot was given by material()/materials(). A slot is this renderer's own while it still
    // holds that copy, so writing another material into sharedMaterials gives the slot back to the asset.
    std::vector<std::weak_ptr<Material>> owned_;
};

enum class LightType { Directional, Point, Spot };
const std::vector<std::pair<std::string_view, LightType>>& enumNames(LightType);

class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;      // point and spot lights
    float spotAngle = 30;  // spot lights: the cone's full opening, degrees
    // Directional lights only: the strongest one with this set casts the scene's shadow.
    bool shadows = true;
    static void describe(TypeInfo<Light>& t);
};

}  // namespace engine
