// The handle geometry, emitted vertex by vertex every frame. The circle points come from tables of the
// exact float angles the handles use, so a frame costs no trigonometry.
#include "gizmo/draw_action.hpp"

#include <array>
#include <cmath>

#include "engine/render/immediate.hpp"
#include "engine/render/shader.hpp"
#include "gizmo/cur_vectors.hpp"
#include "gizmo/gizmo_math.hpp"

namespace gizmo {
namespace {

using engine::Color;
using engine::Immediate;
using engine::PrimitiveKind;
using engine::Vector3;

// Turns a handle's axis, two spanning vectors and a colour into immediate-mode vertices, with
// round shapes stepping through lazily built cosine and sine tables. RenderGizmos is
// self-contained: it pushes its own matrix, sets the ring material, works out which half of each
// ring faces the camera, draws it through DrawCircle and leaves that direction in CurVectors. The
// other Draw methods set up neither matrix nor material, so the caller must do both first. Colours
// are read when a shape is drawn, so a highlight has to be set before that.
constexpr float kRingStep = 0.03141593f;  // pi / 100
constexpr float kConeStep = 0.62831855f;  // 36 degrees
constexpr float kBoxStep = 0.7853982f;    // 45 degrees

// Holds the cosine and sine of k * step. A shape that joins point k to point k + 1 needs one entry
// more than it has steps, so 200 ring segments take 201 entries and the 31 steps of a cone or box
// take 32.
template <std::size_t N>
struct CircleTable {
    std::array<float, N> cos{}, sin{};
    explicit CircleTable(float step) {
        for (std::size_t k = 0; k < N; ++k) {
            float angle = static_cast<float>(k) * step;
            cos[k] = std::cos(angle);
            sin[k] = std::sin(angle);
        }
    }
    // The lengths of vtx and vty set the radius; the result is a circle only when they are
    // perpendicular and equally long.
    Vector3 point(std::size_t k, Vector3 vtx, Vector3 vty) const { return vtx * cos[k] + vty * sin[k]; }
};

// The local static is filled on the first call and shared by every later one.
const CircleTable<201>& ringTable() {
    static const CircleTable<201> table(kRingStep);
    return table;
}
const CircleTable<32>& coneTable() {
    static const CircleTable<32> table(kConeStep);
    return table;
}
const CircleTable<32>& boxTable() {
    static const CircleTable<32> table(kBoxStep);
    return table;
}

// An idle plane handle keeps its hue but is drawn at alpha 0.15, whatever alpha the stored colour
// has; a selected one turns opaque white.
Color planeColor(bool bSelected, Color col) {
    return bSelected ? Color::white() : Color(col.r, col.g, col.b, 0.15f);
}

void begin(PrimitiveKind kind, Color col) {
    Immediate::begin(kind);
    Immediate::color(col);
}

}  // namespace

void DrawAction::NothingSelected() {
    circleX = panX = selX = Color::red();
    circleY = panY = selY = Color::green();
    circleZ = panZ = selZ = Color::blue();
    if (!lineMaterial)
        lineMaterial = std::make_shared<engine::Material>(engine::Shader::find("Custom/GizmoShader"));
}

void DrawAction::RenderGizmos(engine::GameObject& Item, float SetSpread, const engine::Matrix4x4&,
                              Vector3 matScal) {
    engine::Transform& target = Item.transform();
    Immediate::pushMatrix();
    engine::Quaternion rotation = Global ? engine::Quaternion::identity() : target.localRotation();
    Immediate::multMatrix(engine::Matrix4x4::trs(target.position(), rotation, matScal));
    // The material must exist before its pass is set. This fallback also puts every handle colour
    // back to idle, so it runs before the colours are copied below.
    if (!lineMaterial) NothingSelected();
    lineMaterial->setPass(0);

    engine::Camera* camera = _Cam.get();
    Vector3 cameraPosition = camera ? camera->transform().position() : Vector3::zero();
    Vector3 c = cameraPosition;
    if (!Global) {
        // A zero scale component makes the target's frame singular; its position and rotation still say
        // which side of each ring faces the camera.
        engine::Matrix4x4 toLocal;
        if (tryInverse(target.localToWorldMatrix(), toLocal))
            c = toLocal.multiplyPoint3x4(cameraPosition);
        else
            c = target.rotation().inverse() * (cameraPosition - target.position());
    }
    const Vector3 v{c.x + 1, c.y, c.z + 1};

    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    const Color colors[3] = {circleX, circleY, circleZ};
    Vector3* facing[3] = {&CurVectors::rForward, &CurVectors::uForward, &CurVectors::fForward};
    // For a unit axis, the second cross product leaves the part of v that lies in the ring's
    // plane. With v = (1, 3, 4) the X ring gets vtx = (0, -0.8, 0.6) and vty = (0, 0.6, 0.8), both
    // times SetSpread. If v runs along the axis, both become zero and the ring shrinks to a point.
    for (int ring = 0; ring < 3; ++ring) {
        Vector3 vtx = unit(Vector3::cross(axes[ring], v)) * SetSpread;
        Vector3 vty = unit(Vector3::cross(vtx, axes[ring])) * SetSpread;
        DrawCircle(colors[ring], vtx, vty);
        *facing[ring] = vty;
    }
    Immediate::popMatrix();
}

void DrawAction::DrawCircle(Color col, Vector3 vtx, Vector3 vty) {
    const auto& table = ringTable();
    begin(PrimitiveKind::Lines, col);
    // Angles 0 to pi sweep from vtx through vty to -vtx, so 100 segments draw just the half
    // centred on vty, the side facing the camera; 200 close the circle.
    std::size_t n = FullcircleGizmo ? 200 : 100;
    for (std::size_t k = 0; k < n; ++k) {
        Immediate::vertex(table.point(k, vtx, vty));
        Immediate::vertex(table.point(k + 1, vtx, vty));
    }
    Immediate::end();
}

void DrawAction::DrawAxis(Vector3 axis, Vector3 vtx, Vector3 vty, float fct, float fct2, Color col) {
    begin(PrimitiveKind::Lines, col);
    Immediate::vertex(Vector3::zero());
    Immediate::vertex(axis);
    Immediate::end();

    // 31 triangles over a ten-sided base: the cone is covered three times, plus one triangle.
    const auto& table = coneTable();
    // With fct2 = 0.9 the cone fills the last tenth of the axis, its apex at the tip.
    const Vector3 base = axis * fct2;
    const float radius = 2 * fct;
    begin(PrimitiveKind::Triangles, col);
    for (std::size_t i = 0; i <= 30; ++i) {
        Immediate::vertex(base + table.point(i, vtx, vty) * radius);
        Immediate::vertex(base + table.point(i + 1, vtx, vty) * radius);
        Immediate::vertex(axis);
    }
    Immediate::end();
}

void DrawAction::DrawShpere(Vector3 axis, Vector3 vtx, Vector3 vty, float fct, float fct2, Color col) {
    begin(PrimitiveKind::Lines, col);
    Immediate::vertex(Vector3::zero());
    Immediate::vertex(axis);
    Immediate::end();

    const auto& table = boxTable();
    const Vector3 inner = axis * fct2;
    // With fct2 = 0.9 the box reaches from 0.9 to 1.08 of the axis, so the tip lies inside it.
    const Vector3 outer = axis * fct2 * 1.2f;
    begin(PrimitiveKind::TriangleStrip, col);
    // Steps of 45 degrees give eight sides. In a strip each vertex forms a triangle with the two
    // before it, so the order of these five matters, and the tip links one step to the next.
    for (std::size_t i = 0; i <= 30; ++i) {
        Vector3 q0 = table.point(i, vtx, vty) * fct;
        Vector3 q1 = table.point(i + 1, vtx, vty) * fct;
        Immediate::vertex(outer + q0);
        Immediate::vertex(outer + q1);
        Immediate::vertex(inner + q0);
        Immediate::vertex(inner + q1);
        Immediate::vertex(axis);
    }
    Immediate::end();
}

void DrawAction::DrawQuad(float size, bool bSelected, Vector3 axisU, Vector3 axisV, Color col) {
    const Vector3 p0 = Vector3::zero();
    const Vector3 p1 = axisU * size;
    const Vector3 p2 = (axisU + axisV) * size;
    const Vector3 p3 = axisV * size;
    begin(PrimitiveKind::Quads, planeColor(bSelected, col));
    // Each group of four repeats a corner and so collapses to a triangle: p0 p1 p2, then p2 p3 p0.
    // Together they fill the square.
    for (Vector3 p : {p0, p1, p1, p2, p2, p3, p3, p0}) Immediate::vertex(p);
    Immediate::end();
}

void DrawAction::DrawScale(float size, bool bSelected, Vector3 axisU, Vector3 axisV, Color col) {
    const Vector3 p0 = Vector3::zero();
    const Vector3 p1 = axisU * size;
    const Vector3 p2 = axisV * size;
    begin(PrimitiveKind::Quads, planeColor(bSelected, col));
    // Both groups use only the three corners, so the shape is a right triangle with legs of length
    // size, the same area the scale state's corner pick tests.
    for (Vector3 p : {p0, p1, p2, p1, p2, p1, p2, p0}) Immediate::vertex(p);
    Immediate::end();
}

}  // namespace gizmo
