// The browser build's stand-in for the GL loader header the GL backend includes: WebGL 2 offers GL ES 3.0
// directly, so the loader's queries answer for it and the few desktop-only calls get their ES forms.
#pragma once

#include <GLES3/gl3.h>
// After gl3.h, whose types it uses.
#include <GLES2/gl2ext.h>

#include <cstdlib>
#include <cstring>

inline bool epoxy_is_desktop_gl() {
    return false;
}

// "OpenGL ES 3.0 (WebGL 2.0 ...)" gives 30.
inline int epoxy_gl_version() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* number = version ? std::strpbrk(version, "0123456789") : nullptr;
    if (!number) return 0;
    char* rest = nullptr;
    const long major = std::strtol(number, &rest, 10);
    const long minor = rest && *rest == '.' ? std::strtol(rest + 1, nullptr, 10) : 0;
    return static_cast<int>(major * 10 + minor);
}

inline bool epoxy_has_gl_extension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* extension =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (extension && std::strcmp(extension, name) == 0) return true;
    }
    return false;
}

inline void glDrawBuffer(GLenum buffer) {
    glDrawBuffers(1, &buffer);
}

inline void glClearDepth(double depth) {
    glClearDepthf(static_cast<float>(depth));
}
