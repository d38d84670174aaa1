// One linked GL program from vertex and fragment source, with cached uniform locations. Compile and link
// failures become one log line each and leave the program invalid (draws with it are skipped).
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    // `defines` is a block of "#define X" lines inserted after the version line of both stages.
    GlProgram(std::string_view name, std::string_view vertex, std::string_view fragment,
              std::string_view defines = {});
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    bool valid() const { return id_ != 0; }
    GLuint id() const { return id_; }
    void use() const { glUseProgram(id_); }
    // -1 for a uniform the compiler removed; GL ignores writes to -1, so callers need not check.
    GLint uniform(const char* name);

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
