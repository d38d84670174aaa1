// Owning GL object names: each deletes its name when it goes, and one moved from holds none, so the GL
// backend keeps no names by hand and deletes nothing itself.
#pragma once

#include <epoxy/gl.h>

#include <utility>

namespace engine {

template <class Kind>
class GlObject {
public:
    GlObject() = default;
    // Takes over a name GL handed out (glCreateShader, glCreateProgram); 0 is none.
    explicit GlObject(GLuint name) : name_(name) {}
    // A fresh name of the kind (glGenBuffers and the like).
    static GlObject create() {
        GLuint name = 0;
        Kind::generate(&name);
        return GlObject(name);
    }
    ~GlObject() { reset(); }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    GlObject(GlObject&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        if (this != &other) {
            reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void reset() {
        if (name_) Kind::destroy(name_);
        name_ = 0;
    }

private:
    GLuint name_ = 0;
};

namespace gl_kind {

struct Buffer {
    static void generate(GLuint* name) { glGenBuffers(1, name); }
    static void destroy(GLuint name) { glDeleteBuffers(1, &name); }
};
struct VertexArray {
    static void generate(GLuint* name) { glGenVertexArrays(1, name); }
    static void destroy(GLuint name) { glDeleteVertexArrays(1, &name); }
};
struct Texture {
    static void generate(GLuint* name) { glGenTextures(1, name); }
    static void destroy(GLuint name) { glDeleteTextures(1, &name); }
};
struct Framebuffer {
    static void generate(GLuint* name) { glGenFramebuffers(1, name); }
    static void destroy(GLuint name) { glDeleteFramebuffers(1, &name); }
};
struct Renderbuffer {
    static void generate(GLuint* name) { glGenRenderbuffers(1, name); }
    static void destroy(GLuint name) { glDeleteRenderbuffers(1, &name); }
};
struct Shader {
    static void destroy(GLuint name) { glDeleteShader(name); }
};
struct Program {
    static void destroy(GLuint name) { glDeleteProgram(name); }
};

}  // namespace gl_kind

using GlBuffer = GlObject<gl_kind::Buffer>;
using GlVertexArray = GlObject<gl_kind::VertexArray>;
using GlTexture = GlObject<gl_kind::Texture>;
using GlFramebuffer = GlObject<gl_kind::Framebuffer>;
using GlRenderbuffer = GlObject<gl_kind::Renderbuffer>;
using GlShaderObject = GlObject<gl_kind::Shader>;
using GlProgramObject = GlObject<gl_kind::Program>;

}  // namespace engine
