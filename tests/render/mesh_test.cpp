// The procedural primitives: outward clockwise winding (also as the camera projects it), normals, texture
// coordinates, bounds, and the bookkeeping that tells the GPU copy to follow.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh.hpp"
#include "engine/testing/world.hpp"
#include "tests/math/expect.hpp"

namespace engine::testing {
namespace {

using engine::test::near;

// Holds the built-in meshes to the rules that drawing relies on: matching array lengths, indices
// in range, clockwise winding seen from outside and bounds centred on the origin. A table pairs
// each mesh name with its expected size, and one test walks it triangle by triangle. Another
// projects the cube through a real camera to confirm the winding on screen. The rest cover rebuilt
// normals, the version counter and which calls share a mesh.
struct Primitive {
    std::string name;
    Vector3 size;
};

const Primitive kPrimitives[] = {
    {"Cube", {1, 1, 1}},     {"Plane", {10, 0, 10}}, {"Quad", {1, 1, 0}},
    {"Cylinder", {1, 2, 1}}, {"Sphere", {1, 1, 1}},
};

TEST(Mesh, PrimitivesWindClockwiseFromOutsideWithUnitNormalsAndUvsInRange) {
    for (const Primitive& p : kPrimitives) {
        SCOPED_TRACE(p.name);
        auto mesh = Mesh::builtin(p.name);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->name, p.name);
        // Asserted before the loops because they use a vertex index for the normals and texture
        // coordinates too.
        ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
        ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
        ASSERT_EQ(mesh->triangles.size() % 3, 0u);
        ASSERT_GT(mesh->triangleCount(), 0u);
        EXPECT_TRUE(near(mesh->bounds().size, p.size, 1e-5f));
        EXPECT_TRUE(near(mesh->bounds().center, Vector3::zero(), 1e-5f));
        for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
            EXPECT_NEAR(mesh->normals[i].magnitude(), 1, 1e-5);
            EXPECT_TRUE(mesh->uv[i].x >= 0 && mesh->uv[i].x <= 1 && mesh->uv[i].y >= 0 && mesh->uv[i].y <= 1);
        }
        for (std::size_t t = 0; t < mesh->triangles.size(); t += 3) {
            std::uint32_t a = mesh->triangles[t], b = mesh->triangles[t + 1], c = mesh->triangles[t + 2];
            // Must stay ahead of the lookups below, which would read past the arrays on a bad
            // index.
            ASSERT_LT(std::max({a, b, c}), mesh->vertices.size());
            // With clockwise winding this product points outwards: corners (0, 0, 0), (0, 1, 0),
            // (1, 0, 0) give (0, 0, -1), towards a viewer at -z.
            Vector3 face =
                Vector3::cross(mesh->vertices[b] - mesh->vertices[a], mesh->vertices[c] - mesh->vertices[a]);
            ASSERT_GT(face.magnitude(), 1e-7f) << "triangle " << t / 3 << " has no area";
            Vector3 normal = mesh->normals[a] + mesh->normals[b] + mesh->normals[c];
            // A dot product of 0.5 allows 60 degrees, since the corner normals of a rounded mesh
            // need not match its flat face. An inward winding gives a negative value.
            EXPECT_GT(Vector3::dot(face.normalized(), normal.normalized()), 0.5f) << "triangle " << t / 3;
        }
    }
    EXPECT_TRUE(near(Mesh::quad()->normals[0], Vector3::back())) << "the quad faces -z";
    EXPECT_TRUE(near(Mesh::plane()->normals[0], Vector3::up()));
}

// What the GL backend relies on to cull with glFrontFace(GL_CW): faces turned to the camera come out
// clockwise in window space, faces turned away counter-clockwise.
TEST(Mesh, FacesTurnedToTheCameraProjectClockwise) {
    // The projection takes its aspect ratio from the screen, so the size is set before the matrix
    // is built.
    Screen::setSize(800, 600);
    World world;
    auto& go = world.create("Camera");
    // The position lies beyond the cube's half size of 0.5 on all three axes, which brings exactly
    // three faces into view.
    go.transform().setPosition({0.7f, 1.2f, -4});
    go.transform().lookAt(Vector3::zero());
    Camera& cam = go.addComponent<Camera>();
    Matrix4x4 viewProjection = cam.projectionMatrix() * cam.worldToCameraMatrix();
    auto cube = Mesh::cube();
    int front = 0, back = 0;
    for (std::size_t t = 0; t < cube->triangles.size(); t += 3) {
        Vector3 p[3], w[3];
        for (int k = 0; k < 3; ++k) {
            // The cube's own vertices serve as world positions, as if it stood unmoved at the
            // origin.
            w[k] = cube->vertices[cube->triangles[t + static_cast<std::size_t>(k)]];
            p[k] = viewProjection.multiplyPoint(w[k]);
        }
        // Twice the signed area with y upwards, so a negative value means clockwise.
        float signedArea = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        // Decides visibility without the projection: the camera must be on the outer side of the
        // face's plane. This gives the winding an independent answer to agree with.
        bool facesCamera =
            Vector3::dot(cube->normals[cube->triangles[t]], go.transform().position() - w[0]) > 0;
        EXPECT_EQ(signedArea < 0, facesCamera) << "triangle " << t / 3;
        (facesCamera ? front : back)++;
    }
    EXPECT_EQ(front, 6) << "three faces of the cube are visible from this corner";
    EXPECT_EQ(back, 6);
    Screen::setSize(1280, 720);
}

TEST(Mesh, RecalculatedNormalsFollowTheWindingAndEditsBumpTheVersion) {
    auto cube = Mesh::cube();
    auto given = cube->normals;
    cube->normals.clear();
    // Read after the normals are cleared, so a rise can come only from recalculateNormals().
    std::uint64_t before = cube->version();
    cube->recalculateNormals();
    ASSERT_EQ(cube->normals.size(), given.size());
    for (std::size_t i = 0; i < given.size(); ++i) EXPECT_TRUE(near(cube->normals[i], given[i]));
    EXPECT_GT(cube->version(), before);

    Mesh edited;
    edited.vertices = {{1, 2, 3}, {-1, 0, 5}, {4, -2, 3}};
    before = edited.version();
    edited.markChanged();
    EXPECT_GT(edited.version(), before);
    // Each bound combines different vertices: x -1 comes from the second, y -2 from the third.
    EXPECT_TRUE(near(edited.bounds().min(), {-1, -2, 3}));
    EXPECT_TRUE(near(edited.bounds().max(), {4, 2, 5}));
}

TEST(Mesh, BuiltinsAreSharedAndUnknownNamesGiveNothing) {
    // Compares pointers. As these meshes are shared, an edit to one would reach its other users,
    // which is why the test above edits a mesh from a factory.
    EXPECT_EQ(Mesh::builtin("Sphere"), Mesh::builtin("Sphere"));
    EXPECT_NE(Mesh::builtin("Sphere"), Mesh::sphere()) << "the factories make new meshes";
    EXPECT_EQ(Mesh::builtin("Teapot"), nullptr);
    EXPECT_EQ(Mesh::builtin("cube"), nullptr);
}

}  // namespace
}  // namespace engine::testing
