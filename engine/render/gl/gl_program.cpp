// Compiling and linking GL programs; the info log goes into the one error line a failure produces.
#include "engine/render/gl/gl_program.hpp"

#include <utility>

#include "engine/core/log.hpp"

namespace engine {
namespace {

std::string withDefines(std::string_view source, std::string_view defines) {
    std::string text(source);
    if (defines.empty()) return text;
    std::size_t lineEnd = text.find('\n');
    if (lineEnd == std::string::npos) return text;
    text.insert(lineEnd + 1, std::string(defines));
    return text;
}

std::string trimmedLog(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\0' || text.back() == ' '))
        text.pop_back();
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

GLuint compile(std::string_view programName, GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string info(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, info.data());
    log::error("GL: the " + std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader of \"" +
               std::string(programName) + "\" does not compile: " + trimmedLog(info));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertex, std::string_view fragment,
                     std::string_view defines) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, withDefines(vertex, defines));
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, withDefines(fragment, defines));
    if (vs == 0 || fs == 0) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string info(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, info.data());
        log::error("GL: the program \"" + std::string(name) + "\" does not link: " + trimmedLog(info));
        glDeleteProgram(program);
        return;
    }
    id_ = program;
    // Samplers all read texture unit 0; setting it once here keeps the draw paths free of it.
    GLint sampler = glGetUniformLocation(id_, "uTexture");
    if (sampler >= 0) {
        glUseProgram(id_);
        glUniform1i(sampler, 0);
    }
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GlProgram::GlProgram(GlProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)), uniforms_(std::move(other.uniforms_)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
        uniforms_ = std::move(other.uniforms_);
    }
    return *this;
}

GLint GlProgram::uniform(const char* name) {
    if (!id_) return -1;
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace engine
