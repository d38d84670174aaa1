// The GLSL text. Lighting is evaluated per vertex: on a software rasteriser the fragment stage is what a
// frame pays for, and the engine's meshes carry flat per-face normals, so per-pixel terms would add cost
// without changing the image of directional light.
#include "engine/render/gl/detail/gl_shader_sources.hpp"

namespace engine::glsl {

const char* const kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec3 aNormalMatrix0;
layout(location = 9) in vec3 aNormalMatrix1;
layout(location = 10) in vec3 aNormalMatrix2;

uniform mat4 uViewProjection;
uniform vec4 uColor;
#ifdef LIT
uniform vec3 uAmbient;
uniform vec3 uDirectionalToLight[4];
uniform vec3 uDirectionalColor[4];
uniform vec4 uPointPositionRange[4];
uniform vec3 uPointColor[4];
#endif

out vec4 vColor;
out vec2 vUv;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vUv = aUv;
#if defined(LIT)
    vec3 n = mat3(aNormalMatrix0, aNormalMatrix1, aNormalMatrix2) * aNormal;
    float len = length(n);
    n = len > 1e-6 ? n / len : vec3(0.0, 1.0, 0.0);
    vec3 light = uAmbient;
    for (int i = 0; i < DIRECTIONAL_COUNT; ++i) {
        light += uDirectionalColor[i] * max(dot(n, uDirectionalToLight[i]), 0.0);
    }
    for (int i = 0; i < POINT_COUNT; ++i) {
        vec3 toLight = uPointPositionRange[i].xyz - world.xyz;
        float distance = length(toLight);
        float range = max(uPointPositionRange[i].w, 1e-4);
        float fade = clamp(1.0 - (distance * distance) / (range * range), 0.0, 1.0);
        light += uPointColor[i] * (fade * fade) * max(dot(n, toLight / max(distance, 1e-4)), 0.0);
    }
    vColor = vec4(light * uColor.rgb, uColor.a);
#elif defined(VERTEX_COLOR)
    vColor = aColor * uColor;
#else
    vColor = uColor;
#endif
}
)";

const char* const kSceneFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    fragColor = vColor * texture(uTexture, vUv);
#else
    fragColor = vColor;
#endif
}
)";

const char* const kImmediateVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec4 uColor;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vColor = aColor * uColor;
}
)";

const char* const kImmediateFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uTransform;
out vec4 vColor;
out vec2 vUv;
void main() {
    gl_Position = uTransform * vec4(aPosition, 1.0);
    vColor = aColor;
    vUv = aUv;
}
)";

const char* const kUiFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace engine::glsl
