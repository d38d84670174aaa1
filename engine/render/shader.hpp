// Shaders by name. A shader here is a description the backends know how to draw: which lighting model,
// whether vertex colours are used, blending and depth testing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class ShadingModel {
    Lit,          // diffuse lighting from the scene's lights, main colour times main texture
    Unlit,        // main colour times main texture
    VertexColor,  // vertex colours times main colour, unlit
    Ui,           // screen-space UI quads
    Gizmo,        // vertex colours, alpha blended, drawn over the scene without depth test
};

class Shader {
public:
    Shader(std::string name, ShadingModel model, bool blend, bool depthTest)
        : name_(std::move(name)), model_(model), blend_(blend), depthTest_(depthTest) {}

    const std::string& name() const { return name_; }
    ShadingModel model() const { return model_; }
    bool blend() const { return blend_; }
    bool depthTest() const { return depthTest_; }

    // "Standard" (lit), "Unlit/Color", "Unlit/Texture", "Unlit/VertexColor", "UI/Default",
    // "Custom/GizmoShader"; nullptr (after one log line) for any other name.
    static std::shared_ptr<Shader> find(std::string_view name);

private:
    std::string name_;
    ShadingModel model_;
    bool blend_;
    bool depthTest_;
};

}  // namespace engine
