// Materials: a shader with its main colour, named colour properties and main texture. Renderers share
// material assets; asking a renderer for its material to change gives that renderer its own copy.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/color.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// Owned through std::shared_ptr (std::make_shared) so setPass can hand the immediate-mode batches a
// reference that outlives the caller's.
class Material : public std::enable_shared_from_this<Material> {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void setShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

    // The main colour, also readable as the property "_Color".
    Color color() const { return getColor("_Color"); }
    void setColor(Color c) { setColor("_Color", c); }
    Color getColor(std::string_view property) const;  // white when never set
    void setColor(std::string_view property, Color c);
    // "_Color" and "_MainTex" always exist (every built-in shader has them); other colours once set.
    bool hasProperty(std::string_view property) const;

    const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
    void setMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }

    // Makes this material the one the following immediate-mode batches draw with (pass 0 is the only one).
    // False, after a log line, for other passes or a material not owned by a std::shared_ptr.
    bool setPass(int pass);

private:
    std::string name_;
    std::shared_ptr<Shader> shader_;
    std::map<std::string, Color, std::less<>> colors_;
    std::shared_ptr<Texture> mainTexture_;
};

}  // namespace engine
