// The built-in shaders. Backends switch on the shading model; the names are what scenes and code ask for.
#include "engine/render/shader.hpp"

#include <array>

#include "engine/core/log.hpp"

namespace engine {

std::shared_ptr<Shader> Shader::find(std::string_view name) {
    static const std::array<std::shared_ptr<Shader>, 6> builtins = {
        std::make_shared<Shader>("Standard", ShadingModel::Lit, false, true),
        std::make_shared<Shader>("Unlit/Color", ShadingModel::Unlit, false, true),
        std::make_shared<Shader>("Unlit/Texture", ShadingModel::Unlit, false, true),
        std::make_shared<Shader>("Unlit/VertexColor", ShadingModel::VertexColor, false, true),
        std::make_shared<Shader>("UI/Default", ShadingModel::Ui, true, false),
        std::make_shared<Shader>("Custom/GizmoShader", ShadingModel::Gizmo, true, false),
    };
    for (const auto& shader : builtins)
        if (shader->name() == name) return shader;
    log::error("no shader named \"" + std::string(name) + "\"");
    return nullptr;
}

}  // namespace engine
