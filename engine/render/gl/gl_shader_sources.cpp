// The GLSL text. Ambient and unshadowed directional light are evaluated per vertex: on a software
// rasteriser the fragment stage is what a frame pays for, and the engine's meshes carry flat per-face
// normals, so per-pixel terms would add cost without changing the image. The sun's shadow and the point
// and spot lights, whose pools are smaller than a ground plane's faces, are summed per fragment.
#include "engine/render/gl/detail/gl_shader_sources.hpp"

namespace engine::glsl {

// The scene pair is compiled in variants: LIT, SHADOWED, TEXTURED, VERTEX_COLOR, DIRECTIONAL_COUNT
// and POINT_COUNT are defined by whoever builds the program, after the #version line, which GLSL
// wants first. SHADOWED needs LIT, since the shadow inputs are declared only inside it, and both
// counts must stay within the arrays of four. Light 0 is the shadowed sun: the loop then starts at
// 1, or it would be added twice. Ambient follows the normal's height: n.y of 1 gives the sky
// colour, 0 an even blend, -1 the ground. A normal of near-zero length becomes straight up instead
// of dividing by zero.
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
uniform vec3 uCameraPosition;
#ifdef LIT
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uDirectionalToLight[4];
uniform vec3 uDirectionalColor[4];
out vec3 vNormal;
out vec3 vWorld;
#ifdef SHADOWED
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vSun;
out vec4 vShadow;
#endif
#endif

out vec4 vColor;
out vec2 vUv;
out float vDistance;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vUv = aUv;
    vDistance = length(world.xyz - uCameraPosition);
#if defined(LIT)
    vec3 n = mat3(aNormalMatrix0, aNormalMatrix1, aNormalMatrix2) * aNormal;
    float len = length(n);
    n = len > 1e-6 ? n / len : vec3(0.0, 1.0, 0.0);
    vNormal = n;
    vWorld = world.xyz;
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    int first = 0;
#ifdef SHADOWED
    // The shadowed sun is summed per fragment; the lookup point moves out along the normal by about a
    // texel, which keeps lit faces free of acne without lifting shadows off their casters.
    vSun = uDirectionalColor[0] * max(dot(n, uDirectionalToLight[0]), 0.0);
    vShadow = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
    first = 1;
#endif
    for (int i = first; i < DIRECTIONAL_COUNT; ++i) {
        light += uDirectionalColor[i] * max(dot(n, uDirectionalToLight[i]), 0.0);
    }
    vColor = vec4(light, 1.0) * aColor;
#elif defined(VERTEX_COLOR)
    vColor = aColor;
#else
    vColor = vec4(1.0);
#endif
}
)";

// Lit colours are linear from the material's sRGB colour to the tone map, then encoded for the screen;
// unlit ones are shown as authored. Fog blends towards the horizon's colour after the tone map, so the far
// distance meets the sky without a seam.
const char* const kSceneFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
in float vDistance;
uniform vec4 uColor;  // linear in lit programs, as authored in the others
uniform vec3 uFogColor;
uniform vec2 uFog;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
#ifdef LIT
uniform vec3 uEmission;
in vec3 vNormal;
in vec3 vWorld;
#if POINT_COUNT > 0
uniform vec4 uPointPositionRange[4];
uniform vec3 uPointColor[4];
uniform vec4 uSpotDirectionCos[4];
#endif
#ifdef SHADOWED
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
in vec3 vSun;
in vec4 vShadow;
#endif
#endif
out vec4 fragColor;

vec3 toLinear(vec3 c) { return c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878); }
vec3 toScreen(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}
float fogAmount() { return clamp((vDistance - uFog.x) * uFog.y, 0.0, 1.0); }

#ifdef SHADOWED
// Four bilinear comparisons half a texel apart: a soft 3x3 footprint for the price of four taps.
float sunVisible() {
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.z >= 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0)))) return 1.0;
    float h = 0.5 * uShadowTexel;
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-h, -h), p.z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(h, -h), p.z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-h, h), p.z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(h, h), p.z));
    return sum * 0.25;
}
#endif

void main() {
#ifdef LIT
    vec4 albedo = uColor;
#ifdef TEXTURED
    albedo *= texture(uTexture, vUv);
#endif
    vec3 light = vColor.rgb;
#ifdef SHADOWED
    // A face turned from the sun gets nothing from it, so its pixels skip the map's sixteen reads.
    if (any(greaterThan(vSun, vec3(0.0)))) light += vSun * sunVisible();
#endif
#if POINT_COUNT > 0
    vec3 n = normalize(vNormal);
    for (int i = 0; i < POINT_COUNT; ++i) {
        vec3 toLight = uPointPositionRange[i].xyz - vWorld;
        float distance = max(length(toLight), 1e-4);
        vec3 l = toLight / distance;
        float range = max(uPointPositionRange[i].w, 1e-4);
        float fade = clamp(1.0 - (distance * distance) / (range * range), 0.0, 1.0);
        float cone = smoothstep(uSpotDirectionCos[i].w, mix(uSpotDirectionCos[i].w, 1.0, 0.2),
                                dot(-l, uSpotDirectionCos[i].xyz));
        light += uPointColor[i] * (fade * fade * cone) * max(dot(n, l), 0.0);
    }
#endif
    vec3 c = albedo.rgb * light + uEmission;
    // A filmic curve: bright sunlit faces roll off instead of clipping, dark ones keep their contrast.
    c = clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
    c = mix(c, uFogColor, fogAmount());
    fragColor = vec4(toScreen(c), albedo.a);
#else
    vec4 c = vColor * uColor;
#ifdef TEXTURED
    c *= texture(uTexture, vUv);
#endif
    if (uFog.y > 0.0) c.rgb = toScreen(mix(toLinear(c.rgb), uFogColor, fogAmount()));
    fragColor = c;
#endif
}
)";

// The shadow map: depth only, from the sun.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// The body is empty because the rasteriser writes depth by itself from gl_Position. Declaring no
// output suits a framebuffer that has no colour attachment. A discard or a write to gl_FragDepth
// here would change what casts a shadow and could cost the early depth test.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// The sky: one triangle over the whole target at the far plane; each pixel finds its view direction.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The pixel's far-plane point is taken back to world space, divided by w, and the camera position
// subtracted to give the view direction. Negating up below the horizon keeps the base of pow
// positive, as GLSL leaves a negative one undefined. The ground colour sets in faster than the
// sky: at a height of 0.1 the blend is about 0.25 above and 0.45 below. uSunDirection must be a
// unit vector pointing at the sun; its disc is full within about 1.4 degrees and gone by 2, over a
// wider, weaker glow. No filmic curve is applied, so bright sums clip in toScreen.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
vec3 toScreen(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
    float up = direction.y;
    vec3 c = up > 0.0 ? mix(uHorizonColor, uSkyColor, pow(up, 0.6)) : mix(uHorizonColor, uGroundColor, pow(-up, 0.35));
    float toSun = max(dot(direction, uSunDirection), 0.0);
    c += uSunColor * (0.25 * pow(toSun, 24.0) + smoothstep(0.9994, 0.9997, toSun));
    fragColor = vec4(toScreen(c), 1.0);
}
)";

// Averages the samples of a multisampled image into one pixel. SAMPLES must be defined at build
// time and match the image's sample count. gl_FragCoord lies at pixel centres, so 10.5 truncates
// to texel 10; nothing is scaled, and source and target must line up pixel for pixel from the same
// corner. Values are averaged as stored, alpha included: with four samples, one at 1.0 and three
// at 0.0 give 0.25, with no conversion to linear light before or after.
const char* const kResolveFragment = R"(#version 330 core
uniform sampler2DMS uImage;
out vec4 fragColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < SAMPLES; ++i) sum += texelFetch(uImage, p, i);
    fragColor = sum / float(SAMPLES);
}
)";

// There is no model matrix here, so positions must already be in world space. The attribute
// locations agree with the scene shader's, 0 for position and 3 for colour. The tint is applied
// per vertex, which gives the same result as per pixel because uColor is constant over a draw.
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

// The interpolated colour goes out as it is, without fog, tone map or screen encoding, so callers
// supply colours as they should appear. The name and type of vColor must match the vertex stage's
// output or the program fails to link.
const char* const kImmediateFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// One matrix takes positions straight to clip space, so uTransform has to hold the whole mapping
// from interface units, including any flip of the y axis. Location 1 is left out because no normal
// is needed; the others keep the scene shader's numbering.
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

// The texture is sampled for every pixel, so a plain coloured shape needs a white texel bound to
// keep its vertex colour. Alpha multiplies as well: a half-transparent vertex over a
// half-transparent texel gives 0.25. Nothing is discarded, so transparency relies on the blend
// state set by the caller.
const char* const kUiFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace engine::glsl
