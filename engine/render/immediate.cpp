// Immediate-mode state: the model-matrix stack, the batch being emitted, and the batches of the camera whose
// after-render callbacks are running. A batch counts once end() closes it; one never closed is dropped.
#include "engine/render/immediate.hpp"

#include <cassert>
#include <utility>

#include "engine/core/engine_context.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

constexpr std::size_t kTypicalBatch = 128;

struct ImmediateState {
    std::vector<Matrix4x4> stack{Matrix4x4::identity()};  // top is the current model matrix
    Color color = Color::white();
    std::shared_ptr<Material> material;
    bool open = false;
    ImmediateBatch batch;
    bool collecting = false;
    std::vector<ImmediateBatch> batches;
};

ImmediateState& state() {
    return runningContext().obtain<ImmediateState>();
}

// The halves (0 1 2 and 0 2 3) of the quad at `i` that cover something, each once: drawn twice, a blended
// triangle would show at about twice its alpha.
void addQuad(const std::vector<Vector3>& v, std::size_t i, std::vector<std::size_t>& out) {
    auto distinct = [&](std::size_t a, std::size_t b, std::size_t c) {
        return v[a] != v[b] && v[b] != v[c] && v[a] != v[c];
    };
    if (distinct(i, i + 1, i + 2)) out.insert(out.end(), {i, i + 1, i + 2});
    // With corners 1 and 3 equal, the second triangle is the first one again.
    if (distinct(i, i + 2, i + 3) && v[i + 3] != v[i + 1]) out.insert(out.end(), {i, i + 2, i + 3});
}

// Vertex indices of the batch's triangles, with each strip triangle turned to the first one's winding.
std::vector<std::size_t> triangleIndices(PrimitiveKind kind, const std::vector<Vector3>& vertices) {
    const std::size_t count = vertices.size();
    std::vector<std::size_t> out;
    switch (kind) {
        case PrimitiveKind::Lines:
            break;
        case PrimitiveKind::Triangles:
            for (std::size_t i = 0; i + 3 <= count; i += 3) out.insert(out.end(), {i, i + 1, i + 2});
            break;
        case PrimitiveKind::TriangleStrip:
            for (std::size_t i = 0; i + 3 <= count; ++i) {
                if (i % 2 == 0)
                    out.insert(out.end(), {i, i + 1, i + 2});
                else
                    out.insert(out.end(), {i + 1, i, i + 2});
            }
            break;
        case PrimitiveKind::Quads:
            for (std::size_t i = 0; i + 4 <= count; i += 4) addQuad(vertices, i, out);
            break;
    }
    return out;
}

}  // namespace

std::vector<Vector3> ImmediateBatch::triangleVertices() const {
    std::vector<Vector3> out;
    for (std::size_t i : triangleIndices(kind, vertices)) out.push_back(vertices[i]);
    return out;
}

std::vector<Color> ImmediateBatch::triangleColors() const {
    std::vector<Color> out;
    for (std::size_t i : triangleIndices(kind, vertices))
        out.push_back(i < colors.size() ? colors[i] : Color::white());
    return out;
}

void Immediate::pushMatrix() {
    state().stack.push_back(state().stack.back());
}

void Immediate::popMatrix() {
    auto& stack = state().stack;
    if (stack.size() <= 1) {
        // The best guess at the matrix before the missing push is the bottom of the stack.
        log::error(
            "Immediate.popMatrix without a matching pushMatrix; the model matrix is reset to identity");
        assert(!"Immediate.popMatrix without a matching pushMatrix");
        stack.back() = Matrix4x4::identity();
        return;
    }
    stack.pop_back();
}

void Immediate::multMatrix(const Matrix4x4& m) {
    state().stack.back() = state().stack.back() * m;
}

void Immediate::loadIdentity() {
    state().stack.back() = Matrix4x4::identity();
}

Matrix4x4 Immediate::modelMatrix() {
    return state().stack.back();
}

void Immediate::begin(PrimitiveKind kind) {
    ImmediateState& s = state();
    if (s.open)
        log::error(
            "Immediate.begin while a batch is open (call end() first); the unfinished batch is dropped");
    s.open = true;
    s.batch = ImmediateBatch{};
    s.batch.kind = kind;
    s.batch.material = s.material;
    // Most batches (handles, rings) hold tens to hundreds of vertices: skip the first rounds of growth.
    s.batch.vertices.reserve(kTypicalBatch);
    s.batch.colors.reserve(kTypicalBatch);
}

void Immediate::color(Color c) {
    state().color = c;
}

void Immediate::vertex(Vector3 v) {
    ImmediateState& s = state();
    if (!s.open) {
        log::error("Immediate.vertex outside begin()..end(); the vertex is ignored");
        assert(!"Immediate.vertex outside begin()..end()");
        return;
    }
    s.batch.vertices.push_back(s.stack.back().multiplyPoint3x4(v));
    s.batch.colors.push_back(s.color);
}

void Immediate::end() {
    ImmediateState& s = state();
    if (!s.open) {
        log::error("Immediate.end without begin()");
        assert(!"Immediate.end without begin()");
        return;
    }
    s.open = false;
    if (!s.collecting) {
        log::error(
            "Immediate drawing outside a camera's onPostRender is not drawn (draw from onPostRender of a "
            "component on the camera's object)");
        s.batch = ImmediateBatch{};
        return;
    }
    s.batches.push_back(std::move(s.batch));
    s.batch = ImmediateBatch{};
}

void Immediate::setMaterial(std::shared_ptr<Material> material) {
    state().material = std::move(material);
}

void Immediate::beginCollecting() {
    ImmediateState& s = state();
    // Each camera starts from a clean slate, whatever the previous camera's callbacks left behind.
    s.stack.assign(1, Matrix4x4::identity());
    s.color = Color::white();
    s.material.reset();
    s.open = false;
    s.batch = ImmediateBatch{};
    s.batches.clear();
    s.collecting = true;
}

std::vector<ImmediateBatch> Immediate::takeBatches() {
    ImmediateState& s = state();
    if (s.open) {
        log::error("Immediate.begin without end() in onPostRender; the unfinished batch is dropped");
        s.open = false;
        s.batch = ImmediateBatch{};
    }
    s.collecting = false;
    s.material.reset();
    return std::exchange(s.batches, {});
}

}  // namespace engine
