// Immediate-mode drawing: a model-matrix stack and batches of lines, triangles, triangle strips or quads,
// emitted vertex by vertex with a current colour. Batches issued while a camera's after-render callbacks
// run are drawn into that camera's image, with the material whose pass was last set.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/math.hpp"

namespace engine {

class Material;

enum class PrimitiveKind { Lines, Triangles, TriangleStrip, Quads };

// One begin..end batch as the backends receive it: vertices already in world space.
struct ImmediateBatch {
    PrimitiveKind kind = PrimitiveKind::Lines;
    std::shared_ptr<Material> material;
    std::vector<Vector3> vertices;
    std::vector<Color> colors;  // one per vertex: the current colour when it was emitted
    // The batch as triangles (quads split in two, strips unrolled); empty for lines. A quad's halves that
    // repeat a corner are left out, and so is a second half that is the first again: a quad with a repeated
    // corner gives one triangle or none.
    std::vector<Vector3> triangleVertices() const;
    std::vector<Color> triangleColors() const;
};

class Immediate {
public:
    static void pushMatrix();
    static void popMatrix();
    static void multMatrix(const Matrix4x4& m);
    static void loadIdentity();
    static Matrix4x4 modelMatrix();

    static void begin(PrimitiveKind kind);
    static void color(Color c);
    static void vertex(Vector3 v);
    static void vertex3(float x, float y, float z) { vertex({x, y, z}); }
    static void end();

    // Used by the material's setPass.
    static void setMaterial(std::shared_ptr<Material> material);
    // The render system collects the batches of one camera between these calls.
    static void beginCollecting();
    static std::vector<ImmediateBatch> takeBatches();
};

}  // namespace engine
