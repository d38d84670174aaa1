// The render step of the frame: cameras in depth order, each followed by the after-render callbacks of its
// own object, whose immediate-mode batches belong to that camera's image.
#include "engine/render/render_system.hpp"

#include <algorithm>

#include "engine/core/callback_guard.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"

namespace engine {

RenderSystem::RenderSystem(EngineContext& context, RenderBackend& backend)
    : backend_(backend), context_(context) {
    context.provide<RenderSystem>(this);
    context.provide<RenderBackend>(&backend_);
}

RenderSystem::~RenderSystem() {
    context_.withdraw(this);
    context_.withdraw(&backend_);
}

RenderSystem* RenderSystem::current() {
    return findInCurrentContext<RenderSystem>();
}

// Input sampling owns this step; the backend's frame starts in render() so nothing draws before the
// scene has updated. A render texture left active by game code does not leak into the next frame.
void RenderSystem::beginFrame() {
    RenderTexture::setActive(nullptr);
}

void RenderSystem::render() {
    backend_.beginFrame();
    Runtime* runtime = Runtime::currentOrNull();
    if (!runtime) return;
    std::vector<Camera*> found = runtime->scene().findObjectsOfType<Camera>();
    std::vector<Ref<Camera>> cameras;
    for (Camera* camera : found)
        if (camera->isActiveAndEnabled()) cameras.emplace_back(camera);
    std::stable_sort(cameras.begin(), cameras.end(), [](const Ref<Camera>& a, const Ref<Camera>& b) {
        return a.get()->depth < b.get()->depth;
    });
    // A camera's callbacks may destroy or disable a later camera; it is then skipped.
    for (const Ref<Camera>& camera : cameras)
        if (Camera* c = camera.get(); c && c->isActiveAndEnabled()) renderCamera(*c);
}

void RenderSystem::present() {
    backend_.endFrame();
}

void RenderSystem::renderCamera(Camera& camera) {
    Runtime* runtime = Runtime::currentOrNull();
    if (!runtime) return;
    Ref<Camera> alive(camera);
    std::shared_ptr<RenderTexture> previousTarget = RenderTexture::active();
    RenderTexture::setActive(camera.targetTexture);
    backend_.renderCamera(camera, runtime->scene());

    // Collected first: a callback may add components to the object while the others run.
    std::vector<Ref<Behaviour>> listeners;
    for (const auto& component : camera.gameObject().components())
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) listeners.emplace_back(behaviour);
    Immediate::beginCollecting();
    for (const Ref<Behaviour>& listener : listeners) {
        Behaviour* b = listener.get();
        if (!b || !b->isActiveAndEnabled() || !b->started() || !alive) continue;
        guardedCall(*b, "OnPostRender", [&] { b->onPostRender(camera); });
    }
    std::vector<ImmediateBatch> batches = Immediate::takeBatches();
    if (alive) backend_.drawImmediate(camera, std::move(batches));
    RenderTexture::setActive(std::move(previousTarget));
}

}  // namespace engine
