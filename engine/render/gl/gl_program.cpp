// Compiling and linking GL programs; the info log goes into the one error line a failure produces.
#include "engine/render/gl/detail/gl_program.hpp"

#include <utility>

#include "engine/core/log.hpp"

namespace engine {
namespace {

#if defined(__EMSCRIPTEN__)
// WebGL 2 compiles GLSL ES 3.00, which takes the same sources once the version line names it and the
// precisions that desktop GLSL leaves implicit are given.
constexpr std::string_view kVersionLine =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#endif

std::string withDefines(std::string_view source, std::string_view defines) {
    std::string text(source);
    std::size_t lineEnd = text.find('\n');
    if (lineEnd == std::string::npos) return text;
#if defined(__EMSCRIPTEN__)
    text.replace(0, lineEnd + 1, kVersionLine);
    lineEnd = kVersionLine.size() - 1;
#endif
    if (!defines.empty()) text.insert(lineEnd + 1, std::string(defines));
    return text;
}

std::string trimmedLog(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\0' || text.back() == ' '))
        text.pop_back();
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

GlShaderObject compile(std::string_view programName, GLenum stage, const std::string& source) {
    GlShaderObject shader(glCreateShader(stage));
    const char* text = source.c_str();
    glShaderSource(shader.get(), 1, &text, nullptr);
    glCompileShader(shader.get());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader.get(), GL_INFO_LOG_LENGTH, &length);
    std::string info(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader.get(), length, nullptr, info.data());
    log::error("GL: the " + std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader of \"" +
               std::string(programName) + "\" does not compile: " + trimmedLog(info));
    return {};
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertex, std::string_view fragment,
                     std::string_view defines) {
    // Both stages are compiled whatever the first gives, so one run reports every broken stage.
    const GlShaderObject vs = compile(name, GL_VERTEX_SHADER, withDefines(vertex, defines));
    const GlShaderObject fs = compile(name, GL_FRAGMENT_SHADER, withDefines(fragment, defines));
    if (!vs || !fs) return;
    GlProgramObject program(glCreateProgram());
    glAttachShader(program.get(), vs.get());
    glAttachShader(program.get(), fs.get());
    glLinkProgram(program.get());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program.get(), GL_INFO_LOG_LENGTH, &length);
        std::string info(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program.get(), length, nullptr, info.data());
        log::error("GL: the program \"" + std::string(name) + "\" does not link: " + trimmedLog(info));
        return;
    }
    program_ = std::move(program);
    // Samplers all read texture unit 0; setting it once here keeps the draw paths free of it.
    GLint sampler = glGetUniformLocation(program_.get(), "uTexture");
    if (sampler >= 0) {
        glUseProgram(program_.get());
        glUniform1i(sampler, 0);
    }
}

GLint GlProgram::uniform(const char* name) {
    if (!program_) return -1;
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = glGetUniformLocation(program_.get(), name);
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace engine
