// A GL test world: an offscreen window with its context (one per test program) and a GL renderer over a
// headless world, with helpers to place a camera and objects and to read pixels back.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/screen.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderers.hpp"
#include "engine/render/texture.hpp"
#include "engine/testing/world.hpp"

namespace engine::testing {

class GlTest : public ::testing::Test {
public:
    static constexpr int kWindowWidth = 160, kWindowHeight = 120;

    static void SetUpTestSuite() {
        // The same pins CI uses, so an accidental 4.x feature fails here; an outer environment wins.
        setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
        setenv("MESA_GLSL_VERSION_OVERRIDE", "330", 0);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions options;
        options.offscreen = true;
        options.width = kWindowWidth;
        options.height = kWindowHeight;
        WindowResult opened = Window::open(options);
        window_ = opened.window.release();
        if (!window_) skipReason_ = new std::string(opened.message);
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }

protected:
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no GL context: " << *skipReason_;
        window_->refreshSize();
        renderer_ = std::make_unique<GlRenderer>([this] {
            ++swaps_;
            window_->swap();
        });
        ASSERT_TRUE(renderer_->ready());
        world_.context().provide<RenderBackend>(renderer_.get());
    }
    void TearDown() override {
        RenderTexture::setActive(nullptr);
        world_.context().withdraw<RenderBackend>(renderer_.get());
        renderer_.reset();
    }

    // A camera at `position` looking along +z.
    Camera& makeCamera(Vector3 position, Color background, std::shared_ptr<RenderTexture> target = nullptr) {
        GameObject& object = world_.create("Camera");
        object.transform().setPosition(position);
        Camera& camera = object.addComponent<Camera>();
        camera.backgroundColor = background;
        camera.targetTexture = std::move(target);
        return camera;
    }
    static std::shared_ptr<Material> material(const char* shader, Color color) {
        auto m = std::make_shared<Material>(Shader::find(shader));
        m->setColor(color);
        return m;
    }
    GameObject& makeObject(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, Vector3 position = {},
                           Vector3 scale = Vector3::one()) {
        GameObject& object = world_.create("Object");
        object.transform().setPosition(position);
        object.transform().setLocalScale(scale);
        object.addComponent<MeshFilter>().mesh = std::move(mesh);
        object.addComponent<MeshRenderer>().setSharedMaterial(std::move(mat));
        return object;
    }
    // Reads the whole current target (the active render texture, else the window).
    Texture2D readAll(int width, int height) {
        Texture2D pixels(width, height);
        EXPECT_TRUE(pixels.readPixels({0, 0, static_cast<float>(width), static_cast<float>(height)}, 0, 0));
        return pixels;
    }
    static std::string bytes(Color c) {
        return std::to_string(c.byte(0)) + "," + std::to_string(c.byte(1)) + "," + std::to_string(c.byte(2));
    }

    World world_;
    std::unique_ptr<GlRenderer> renderer_;
    int swaps_ = 0;
    static inline Window* window_ = nullptr;
    static inline std::string* skipReason_ = nullptr;
};

}  // namespace engine::testing
