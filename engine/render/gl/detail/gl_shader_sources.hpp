// GLSL sources of the GL backend: written for 3.3 core but kept inside what GLES 3.0 also offers (no
// geometry stages, no explicit uniform bindings), so a port needs only a different version line.
#pragma once

namespace engine::glsl {

// Vertex attribute slots shared by the mesh buffers, the instance buffer and the streamed passes.
inline constexpr unsigned kPosition = 0;
inline constexpr unsigned kNormal = 1;
inline constexpr unsigned kUv = 2;
inline constexpr unsigned kColor = 3;
inline constexpr unsigned kModel = 4;         // four columns: 4..7
inline constexpr unsigned kNormalMatrix = 8;  // three columns: 8..10

inline constexpr int kMaxDirectionalLights = 4;
inline constexpr int kMaxPointLights = 4;

// Scene meshes, instanced or merged. Variants by define: LIT (with DIRECTIONAL_COUNT, POINT_COUNT, which
// counts point and spot lights, and SHADOWED), VERTEX_COLOR, TEXTURED.
extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
// Depth from the sun into the shadow map, over the same vertex and instance buffers.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// The gradient sky behind the scene.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// The average of a multisampled image's samples, over the sky's full-screen triangle.
extern const char* const kResolveFragment;
// Immediate-mode batches: world-space positions with one colour each.
extern const char* const kImmediateVertex;
extern const char* const kImmediateFragment;
// UI quads: pixels (origin bottom-left) or world units, taken to clip space by one matrix.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::glsl
