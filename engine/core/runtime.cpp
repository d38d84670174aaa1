// The frame loop, in the order written down in frame_order.md.
#include "engine/core/runtime.hpp"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {
namespace {

// Advances the game frame by frame: step() moves the clock, runs systems, scene callbacks, delayed
// calls and routines in a fixed order, then endFrame() carries out queued destroys and a due scene
// change. The free functions and Time act on the runtime gCurrent points to, so one must exist
// before they are called.
Runtime* gCurrent = nullptr;
// Live runtimes, oldest first: when the current one goes, the newest left becomes current.
std::vector<Runtime*>& liveRuntimes() {
    static std::vector<Runtime*> live;
    return live;
}

double realSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Runtime::Runtime() : scene_(std::make_unique<Scene>("")), context_(std::make_unique<EngineContext>(*this)) {
    liveRuntimes().push_back(this);
    gCurrent = this;
    scene_->run();
}

Runtime::~Runtime() {
    // The scene goes first, while the systems its components leave are still there; then the systems, while
    // this runtime is still the one they belong to.
    Runtime* outer = gCurrent;
    gCurrent = this;
    scene_.reset();
    routines_.stopAll();
    context_.reset();
    auto& live = liveRuntimes();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // If another runtime was current, it is put back.
    gCurrent = outer != this ? outer : live.empty() ? nullptr : live.back();
}

void Runtime::makeCurrent() {
    gCurrent = this;
}

Runtime& Runtime::current() {
    assert(gCurrent && "no engine runtime exists");
    return *gCurrent;
}

Runtime* Runtime::currentOrNull() {
    return gCurrent;
}

void Runtime::setScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    // The old scene goes before delayed calls are cleared and routines stopped, so whatever its
    // teardown schedules is dropped too and cannot run in the new scene.
    scene_->shutDown();
    scene_.reset();
    delayed_.clear();
    // This only marks the routines as stopped; their frames are freed by a later sweep, such as
    // the one ending resumeTimed().
    routines_.stopAll();
    scene_ = std::move(scene);
    for (FrameSystem* s : systems_) s->sceneChanged(*scene_);
    scene_->run();
}

void Runtime::removeSystem(FrameSystem& system) {
    assert(std::find(systems_.begin(), systems_.end(), &system) != systems_.end() &&
           "a frame system is removed once, after it was added");
    systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

void Runtime::advanceClock() {
    float raw;
    if (clock_.fixedStep > 0) {
        raw = clock_.fixedStep;
    } else {
        double now = realSeconds();
        // A negative lastRealTime_ means there is no earlier reading to subtract, so the frame
        // counts as 1/60 second.
        raw = lastRealTime_ < 0 ? 1.0f / 60.0f : static_cast<float>(now - lastRealTime_);
        lastRealTime_ = now;
    }
    // Limits the jump after a stall: with a maximum of 0.1, a two-second pause advances the clock
    // by 0.1. The limit holds for a fixed step too.
    clock_.unscaledDeltaTime = std::min(raw, clock_.maximumDeltaTime);
    // A step of 0.02 at scale 0.5 gives 0.01. At scale 0, time stands still while unscaledTime and
    // frameCount go on.
    clock_.deltaTime = clock_.unscaledDeltaTime * clock_.timeScale;
    clock_.unscaledTime += clock_.unscaledDeltaTime;
    clock_.time += clock_.deltaTime;
    ++clock_.frameCount;
    // Routines measure their waits against these two values, so they must be set before either
    // resume pass in step().
    routines_.setClock(clock_.time, clock_.frameCount);
}

void Runtime::step() {
    advanceClock();
    Scene& s = *scene_;
    for (FrameSystem* sys : systems_) sys->beginFrame();
    for (FrameSystem* sys : systems_) sys->physicsStep(clock_.deltaTime);
    s.startPending();
    s.updateAll();
    for (FrameSystem* sys : systems_) sys->afterUpdate(clock_.deltaTime);
    delayed_.runDue(clock_.time);
    // A WaitForNextFrame begun in this frame's updates carries the current frame number and is
    // passed over until the next frame, while a WaitForSeconds{0} begun there is already due.
    routines_.resumeTimed();
    s.lateUpdateAll();
    for (FrameSystem* sys : systems_) sys->render();
    for (FrameSystem* sys : systems_) sys->drawUi();
    s.guiAll();
    for (FrameSystem* sys : systems_) sys->afterGui();
    for (FrameSystem* sys : systems_) sys->present();
    // Runs before endFrame(), so an undelayed destroy() made by a routine here still takes effect
    // in this frame.
    routines_.resumeEndOfFrame();
    endFrame();
}

void Runtime::endFrame() {
    // Destroys queued now may queue more (OnDestroy destroying a partner), so drain until none are left.
    while (!pendingDestroys_.empty()) {
        // Moved out first, so destroys queued during the loop go into the member and not into the
        // vector being walked.
        auto queued = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        // The queue holds ids, so an object queued twice, or destroyed in the meantime, resolves
        // to null and is skipped.
        for (ObjectId id : queued)
            if (Object* o = Object::resolve(id)) destroyImmediate(*o);
    }
    scene_->releaseDestroyed();
    // Left until last because setScene() frees the scene that step() holds by reference.
    if (auto next = scenes_.takeDueScene()) setScene(std::move(next));
}

void Runtime::advance(double seconds) {
    float stepLength = clock_.fixedStep > 0 ? clock_.fixedStep : 1.0f / 60.0f;
    float saved = clock_.fixedStep;
    // Forces a fixed step so the loop does not depend on real time. With none set, advance(1) runs
    // 60 steps of 1/60, if maximumDeltaTime allows that length.
    clock_.fixedStep = stepLength;
    // Half a step of tolerance so rounding never adds or drops a frame.
    double end = clock_.unscaledTime + seconds - stepLength * 0.5;
    while (clock_.unscaledTime < end) step();
    // Also overwrites any fixedStep set while the loop ran.
    clock_.fixedStep = saved;
}

void Runtime::frames(int count) {
    for (int i = 0; i < count; ++i) step();
}

void Runtime::invoke(Component& target, std::string_view method, float seconds) {
    const TypeDescriptor* type = target.descriptor();
    const MethodInfo* info = type ? type->findMethod(method) : nullptr;
    if (!info || info->arg != ArgKind::None) {
        log::error("cannot schedule \"" + std::string(method) + "\" on " + std::string(target.typeName()) +
                   " of \"" + target.gameObject().path() +
                   "\": no registered method of that name without an argument");
        return;
    }
    // A negative, infinite or NaN delay becomes 0. The delay counts scaled time, so a time scale
    // of 0 holds the call back.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    delayed_.call(target, *info, clock_.time + seconds);
}

void Runtime::destroy(Object& object, float delay) {
    if (!object.alive()) return;
    // A zero, negative or non-finite delay queues the object for the end of the frame, so an
    // infinite delay does not mean "never".
    if (delay > 0 && std::isfinite(delay))
        delayed_.destroy(object, clock_.time + delay);
    else
        pendingDestroys_.push_back(object.id());
}

void Runtime::destroyImmediate(Object& object) {
    if (!object.alive()) return;
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        // A game object or component that belongs to no scene is left as it is.
        if (Scene* s = go->scene()) s->destroyObject(*go);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (Scene* s = c->gameObject().scene()) s->destroyComponent(*c);
    } else {
        object.markDestroyed();
    }
}

GameObject& createObject(std::string name, Transform* parent) {
    return Runtime::current().scene().createObject(std::move(name), parent);
}
void destroy(Object& object, float delay) {
    Runtime::current().destroy(object, delay);
}
void destroyImmediate(Object& object) {
    Runtime::current().destroyImmediate(object);
}
GameObject* findWithTag(std::string_view tag) {
    return Runtime::current().scene().findWithTag(tag);
}
std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) {
    return Runtime::current().scene().findGameObjectsWithTag(tag);
}
GameObject* findObject(std::string_view nameOrPath) {
    return Runtime::current().scene().find(nameOrPath);
}

float Time::deltaTime() {
    return Runtime::current().clock().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Runtime::current().clock().unscaledDeltaTime;
}
double Time::time() {
    return Runtime::current().clock().time;
}
double Time::unscaledTime() {
    return Runtime::current().clock().unscaledTime;
}
float Time::timeScale() {
    return Runtime::current().clock().timeScale;
}
std::int64_t Time::frameCount() {
    return Runtime::current().clock().frameCount;
}

void Time::setTimeScale(float scale) {
    // A refused scale leaves the previous one in force; 0 is accepted and pauses scaled time.
    if (!std::isfinite(scale) || scale < 0) {
        log::error("time scale " + std::to_string(scale) + " refused: it must be a finite number >= 0");
        return;
    }
    Runtime::current().clock().timeScale = scale;
}

}  // namespace engine
