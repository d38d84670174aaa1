// One linked GL program from vertex and fragment source, with cached uniform locations. Compile and link
// failures become one log line each and leave the program invalid (draws with it are skipped).
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/gl/detail/gl_objects.hpp"

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    // `defines` is a block of "#define X" lines inserted after the version line of both stages.
    GlProgram(std::string_view name, std::string_view vertex, std::string_view fragment,
              std::string_view defines = {});

    bool valid() const { return static_cast<bool>(program_); }
    void use() const { glUseProgram(program_.get()); }
    // -1 for a uniform the compiler removed; GL ignores writes to -1, so callers need not check.
    GLint uniform(const char* name);

private:
    GlProgramObject program_;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
