// The gaze frame: the cross-hair's animation speeds and the trigger, the gaze ray with its hover, deselect
// and auto-click rules, the click sequence, and the cursor's placement.
#include "gaze/vr_event_system.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/assets/scene_file.hpp"
#include "engine/core/instantiate.hpp"
#include "engine/core/layer_mask_codec.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"

namespace GazeInput {
namespace {

using engine::PointerEvent;

// What the cursor ray meets: every layer but the engine's "Ignore Raycast" (layer 2).
constexpr int kIgnoreRaycastLayer = 2;
// The cursor is flat, but a zero depth scale would leave its transform without an inverse, and everything
// that maps a world point into it (its canvases' hit tests, its children) would read NaN.
constexpr float kFlatDepth = 0.001f;

// Decides which objects FindSceneObjectsWithLayer() makes gazeable: one of these components is
// enough.
bool isControl(const engine::GameObject& o) {
    return o.getComponent<engine::Toggle>() || o.getComponent<engine::Button>() ||
           o.getComponent<engine::Slider>() || o.getComponent<engine::Scrollbar>() ||
           o.getComponent<engine::EventTrigger>() || o.getComponent<engine::Dropdown>();
}

// Loads a prefab and places a copy of it under the parent. A failed load is logged against the
// owner and gives null, which callers must check.
engine::GameObject* copyUnder(const char* resource, engine::Transform& parent,
                              const engine::Component& owner) {
    std::string error;
    engine::GameObject* original = engine::loadPrefab(resource, error);
    if (!original) {
        engine::log::error("VREventSystem on \"" + owner.gameObject().path() +
                           "\": the cross-hair resource \"" + resource + "\" did not load: " + error);
        return nullptr;
    }
    engine::InstantiateOptions options;
    options.parent = &parent;
    // The copy keeps the prefab's local placement relative to its new parent, so it moves with the
    // camera or cursor it is put under.
    options.worldPositionStays = false;
    return &engine::instantiate(*original, options);
}

}  // namespace

const char* VREventSystem::fillTemplate(CrosshairType type) {
    switch (type) {
        case CrosshairType::Radial:
            return "Radial 1";
        case CrosshairType::RadialSimple:
            return "Radial 2";
        case CrosshairType::Simple:
            return "Radial0";
        case CrosshairType::Shrink:
            return "Radial 3";
    }
    // Reached only by a value outside the enum, which falls back to the Radial template.
    return "Radial 1";
}

// The unnamed parameter only selects the overload for this enum. The table is built once and lives
// until the program ends, so the returned reference stays valid.
const std::vector<std::pair<std::string_view, VREventSystem::CrosshairType>>& enumNames(
    VREventSystem::CrosshairType) {
    using C = VREventSystem::CrosshairType;
    static const std::vector<std::pair<std::string_view, C>> names = {{"Radial", C::Radial},
                                                                      {"RadialSimple", C::RadialSimple},
                                                                      {"Simple", C::Simple},
                                                                      {"Shrink", C::Shrink}};
    return names;
}

void VREventSystem::awake() {
    VREventSystem* current = curEventSystem.get();
    // The first system to wake keeps the role, and a later one switches itself off, so two systems
    // do not both send events to the same items.
    if (current && current != this) {
        engine::log::warning("VREventSystem on \"" + gameObject().path() +
                             "\" disables itself: the one on \"" + current->gameObject().path() +
                             "\" is active");
        setEnabled(false);
        return;
    }
    curEventSystem = this;
}

void VREventSystem::start() {
    engine::Camera* main = engine::Camera::main();
    if (!main) {
        engine::log::error("VREventSystem on \"" + gameObject().path() +
                           "\": there is no main camera (a Camera tagged \"MainCamera\") to gaze from");
        setEnabled(false);
        return;
    }
    // The camera is looked up once, here. The gaze ray, the cross-hair's parent and the cursor's
    // placement all use this transform from then on.
    _camera = &main->transform();
    eventSystem = {};
    eventSystem.eventSystem = engine::EventSystem::current();
    setUp();
}

void VREventSystem::setUp() {
    // Runs before the cross-hair is copied in, so the scan does not see the cross-hair's own
    // objects. Without a layer named "UI" nothing is added.
    if (AutoAddVRInteract)
        if (auto ui = engine::Layers::fromName("UI")) FindSceneObjectsWithLayer(*ui);

    engine::GameObject* canvas = copyUnder(kCrosshairCanvas, *_camera, *this);
    if (!canvas) return;
    canvas->transform().setLocalPosition({0, 0, 1});
    canvas->transform().setLocalScale({scale, scale, scale});
    canvas->transform().setRotation(engine::Quaternion::identity());
    crosshairCanvas = canvas;

    // The tagged object comes with the canvas, so this search has to follow the copy. Without a
    // cursor the gaze still works, as later uses of it check for null.
    cursor = engine::findWithTag(kCursorTag);
    if (!cursor) {
        engine::log::error("VREventSystem on \"" + gameObject().path() + "\": \"" + kCrosshairCanvas +
                           "\" holds no object tagged \"" + kCursorTag + "\"");
        return;
    }
    createFill();
    crosshairAnimator = cursor->getComponentInChildren<engine::Animator>();
    if (!growAnim && crosshairAnimator) crosshairAnimator->setSpeed(0);
}

// Replaces the fill object under the cursor with the template of the current style. Used for the
// first set-up and for every later change of style.
void VREventSystem::createFill() {
    if (engine::GameObject* old = crosshairFillObj.get()) {
        // Hidden before it is destroyed, so the old fill does not show beside the new one even if
        // its removal takes effect later.
        old->setActive(false);
        engine::destroy(*old);
    }
    // Cleared before anything can fail: if the cursor or the template is absent, update() finds
    // empty references and not those of the old fill.
    crosshairFillObj = nullptr;
    _imageFill = nullptr;
    fillAnimator = nullptr;
    engine::GameObject* holder = cursor.get();
    if (!holder) return;
    engine::GameObject* fill = copyUnder(fillTemplate(fillAnimation), holder->transform(), *this);
    if (!fill) return;
    fill->transform().setLocalPosition(engine::Vector3::zero());
    fill->transform().setLocalScale(engine::Vector3::one());
    crosshairFillObj = fill;
    // Only the Simple style has its image filled from lookTime in update(); for the others
    // _imageFill stays empty.
    if (fillAnimation == CrosshairType::Simple) _imageFill = fill->getComponent<engine::Image>();
    fillAnimator = fill->getComponent<engine::Animator>();
}

void VREventSystem::SetFillAnimation(int type) {
    // The number is checked before the cast, so fillAnimation holds only named styles and a bad
    // value leaves the present fill in place.
    if (type < 0 || type > static_cast<int>(CrosshairType::Shrink)) {
        engine::log::warning("VREventSystem.SetFillAnimation: " + std::to_string(type) +
                             " is not a fill style (0 Radial, 1 RadialSimple, 2 Simple, 3 Shrink)");
        return;
    }
    fillAnimation = static_cast<CrosshairType>(type);
    createFill();
}

void VREventSystem::update() {
    if (crosshairFillObj) {
        // A time of zero has nothing to animate over: the animation stands still instead of dividing by it.
        if (fillAnimator) fillAnimator->setSpeed(autoClickTime > 0 ? 2 / autoClickTime : 0);
        // The grow animation's speed is the inverse of the delay: a clickDelay of 2 seconds plays
        // it at 0.5. With growAnim off it stands still.
        if (crosshairAnimator) crosshairAnimator->setSpeed(growAnim && clickDelay > 0 ? 1 / clickDelay : 0);
    }
    if (!autoClick) {
        showFill(false);
        // The ray is cast further down, so this click goes to the item found in the previous
        // frame. HandleClick() ignores the trigger while a sequence is running or when nothing is
        // gazed at.
        if (engine::Input::getMouseButtonDown(0) || cardboardTrigger) HandleClick();
    } else if (engine::Image* fill = _imageFill.get()) {
        // The delay is taken off first, so the fill covers only the time after it: with a
        // clickDelay of 1 and an autoClickTime of 2, a lookTime of 2 gives 0.5.
        fill->setFillAmount(autoClickTime > 0 ? (lookTime - clickDelay) / autoClickTime : 1);
    }
    // Must come before placeCursor(), which reuses the ray and the current item set here.
    gazeRayStep();
    if (cursor && cursor->activeInHierarchy()) placeCursor();
}

void VREventSystem::onDisable() {
    // A sequence cut short here would leave `clicking` set, and no item could be hovered again.
    stopAllCoroutines();
    clicking = false;
}

// Finds what the gaze meets, then compares it with the previous frame's item to tell a stay from a
// change. _LastInteractible carries that memory from frame to frame.
void VREventSystem::gazeRayStep() {
    const engine::Transform& eye = *_camera;
    gazeRay = engine::Ray(eye.position(), eye.forward());
    engine::RaycastHit hit;
    // The mask is inverted: a layer set in _exclusionLayers is one the ray passes through.
    if (!engine::Physics::raycast(gazeRay, hit, _rayLength, ~_exclusionLayers)) {
        _CurrentInteractible = nullptr;
        showFill(false);
        // Sends the deselect to the item just left and sets the gaze time back to zero.
        DeactiveLastInteractible();
        if (cursor && !classicCursor) cursor->setActive(false);
        return;
    }
    // Empty when the object hit carries no item. Such a hit still raises OnRaycasthit but is never
    // hovered.
    _CurrentInteractible = hit.gameObject->getComponent<VRInteractiveItem>();
    showFill(true);
    // Controls that follow the pointer (sliders, scrollbars) read where the gaze meets them on the screen.
    if (auto* camera = eye.getComponent<engine::Camera>()) {
        engine::Vector3 screen = camera->worldToScreenPoint(hit.point);
        eventSystem.position = {screen.x, screen.y};
    }
    if (_CurrentInteractible != _LastInteractible) DeactiveLastInteractible();
    // An item is hovered from the second frame in a row on it, because the first one only records
    // it as the last item.
    if (_CurrentInteractible && _CurrentInteractible == _LastInteractible) {
        HandleHover();
        if (cursor) cursor->setActive(true);
    }
    _LastInteractible = _CurrentInteractible;
    if (OnRaycasthit.hasSubscribers()) OnRaycasthit.raise(*this, "OnRaycasthit", hit);
}

// Ends the gaze on the previous item. The time is reset even when there was none, so each new item
// starts from zero.
void VREventSystem::DeactiveLastInteractible() {
    lookTime = 0;
    if (!_LastInteractible) return;
    // Sent before the reference is cleared, as it is the only hold on the item being left.
    send(_LastInteractible, PointerEvent::Deselect);
    _LastInteractible = nullptr;
    if (OnDeselect.hasSubscribers()) OnDeselect.raise(*this, "OnDeselect");
}

void VREventSystem::HandleHover() {
    // While a click sequence runs, no select events are sent and lookTime stands still, so
    // hovering does not mix with the sequence's own events.
    if (!_CurrentInteractible || clicking) return;
    if (autoClick) autoClickStep();
    if (OnHover.hasSubscribers()) OnHover.raise(*this, "OnHover");
    send(_CurrentInteractible, PointerEvent::Select);
}

// Counts the gaze in two stretches, first the delay and then the fill. With clickDelay and
// autoClickTime both 1, the fill stays hidden for the first second, shows during the next, and the
// click comes once lookTime passes 2.
void VREventSystem::autoClickStep() {
    const bool simple = fillAnimation == CrosshairType::Simple;
    if (lookTime <= clickDelay) {
        lookTime += engine::Time::deltaTime();
        if (!simple) showFill(false);
        return;
    }
    if (!simple) {
        showFill(true);
        // Playing a state starts it over, so the grow animation is started only when it is not running.
        engine::Animator* grow = crosshairAnimator.get();
        // A normalized time of 1 or more means the state has played through, so it may be started
        // again.
        if (growAnim && grow && (grow->currentState() != kGrowState || grow->normalizedTime() >= 1))
            grow->play(kGrowState);
    }
    if (lookTime > autoClickTime + clickDelay) {
        if (cursor) cursor->setActive(false);
        HandleClick();
        // Starts the count over, so the next automatic click needs the whole delay and fill time
        // again.
        lookTime = 0;
    } else {
        lookTime += engine::Time::deltaTime();
    }
}

void VREventSystem::HandleClick() {
    if (!_CurrentInteractible || clicking) return;
    // The flag holds off further clicks until the sequence clears it. If the coroutine does not
    // start, nothing else would do so, hence the reset on the next line.
    clicking = true;
    if (!startCoroutine(clickSequence())) clicking = false;
}

// Spreads one click over four frame ends, in the order deselect, down, up, click. If the gaze
// moves on midway, the remaining events go to the new item, or to none.
engine::Routine VREventSystem::clickSequence() {
    // The item is looked up afresh at every step: the gaze may have moved on, or the item gone.
    co_await engine::WaitForEndOfFrame{};
    send(_CurrentInteractible, PointerEvent::Deselect);
    co_await engine::WaitForEndOfFrame{};
    send(_CurrentInteractible, PointerEvent::PointerDown);
    co_await engine::WaitForEndOfFrame{};
    send(_CurrentInteractible, PointerEvent::PointerUp);
    co_await engine::WaitForEndOfFrame{};
    send(_CurrentInteractible, PointerEvent::PointerClick);
    // Cleared before HandleDeselect(), whose subscribers then already see the click as finished.
    clicking = false;
    HandleDeselect();
}

// Closes a click. Unlike DeactiveLastInteractible(), it deselects the current item and keeps it as
// the last one, so a gaze that stays is hovered again without a frame's gap.
void VREventSystem::HandleDeselect() {
    lookTime = 0;
    if (!_LastInteractible) return;
    send(_CurrentInteractible, PointerEvent::Deselect);
    _LastInteractible = _CurrentInteractible;
    if (OnDeselect.hasSubscribers()) OnDeselect.raise(*this, "OnDeselect");
}

void VREventSystem::HandleUp() {
    send(_CurrentInteractible, PointerEvent::PointerUp);
}

void VREventSystem::HandleDown() {
    send(_CurrentInteractible, PointerEvent::PointerDown);
}

float VREventSystem::CursorDistance() const {
    // Measured to the item's own position, not to the point the gaze meets. Without an item it
    // gives 1, the distance at which the cursor rests.
    VRInteractiveItem* last = _LastInteractible.get();
    if (!last) return 1;
    return engine::Vector3::distance(last->transform().position(), _camera->position());
}

VREventSystem* VREventSystem::GetCurrent() {
    // Null until a system has woken, so callers must check.
    return curEventSystem.get();
}

void VREventSystem::DisableEvents() {
    // Acts on the current system, which need not be the object it is called on.
    if (VREventSystem* current = curEventSystem.get()) current->setEnabled(false);
}

// Looks for active objects on the layer and gives an item to every control at or below them. The
// children's own layers are not compared.
void VREventSystem::FindSceneObjectsWithLayer(int layer) {
    engine::Runtime* runtime = engine::Runtime::currentOrNull();
    if (!runtime) return;
    for (engine::GameObject* object : runtime->scene().objects()) {
        if (!object->activeInHierarchy() || object->layer() != layer) continue;
        for (engine::Transform* t : object->getComponentsInChildren<engine::Transform>(true)) {
            engine::GameObject& o = t->gameObject();
            // An object can be reached more than once, through itself and through a parent on the
            // same layer; the first test keeps it from getting a second item.
            if (!o.getComponent<VRInteractiveItem>() && isControl(o)) o.addComponent<VRInteractiveItem>();
        }
    }
}

void VREventSystem::placeCursor() {
    engine::Transform& c = cursor->transform();
    const engine::Transform& eye = *_camera;
    if (VRInteractiveItem* item = _CurrentInteractible.get()) {
        // Scaling by distance keeps the cursor's apparent size steady: an item 3 units away gets a
        // cursor 3 times as large as one at 1 unit.
        float d = engine::Vector3::distance(eye.position(), item->transform().position());
        engine::RaycastHit hit;
        // This cast has no length limit and does not apply _exclusionLayers, so it can stop at a
        // nearer object than the gaze ray did. If it meets nothing, the last location is kept.
        if (engine::Physics::raycast(gazeRay, hit, engine::Physics::kInfinity,
                                     ~engine::Layers::mask(kIgnoreRaycastLayer)))
            crosshairLocation = hit.point;
        c.setLocalScale({d, d, kFlatDepth});
        c.setPosition(crosshairLocation);
        return;
    }
    // With no item gazed at, the cursor goes back to its resting place in its parent's space and
    // to its normal size.
    c.setLocalPosition({0, 0, 1});
    c.setLocalScale(engine::Vector3::one());
    // Turned the way the camera looks, so its canvases read the right way round.
    c.setRotation(engine::Quaternion::lookRotation(c.position() - eye.position(), eye.up()));
}

void VREventSystem::showFill(bool shown) {
    if (engine::GameObject* fill = crosshairFillObj.get()) fill->setActive(shown);
}

void VREventSystem::send(const engine::Ref<VRInteractiveItem>& item, PointerEvent kind) {
    // The reference is resolved at the moment of sending, so an item that is gone gets nothing.
    // The event data carries the screen position stored by the latest ray hit.
    if (VRInteractiveItem* target = item.get())
        engine::EventSystem::execute(target->gameObject(), kind, eventSystem);
}

void VREventSystem::describe(engine::TypeInfo<VREventSystem>& t) {
    // These strings are the names the members are registered under, so they must change together
    // with whatever refers to them. The gaze events, the event data and the static members are not
    // registered.
    t.field("scale", &VREventSystem::scale)
        .field("_exclusionLayers", &VREventSystem::_exclusionLayers)
        .field("growAnim", &VREventSystem::growAnim)
        .field("autoClick", &VREventSystem::autoClick)
        .field("clickDelay", &VREventSystem::clickDelay)
        .field("AutoAddVRInteract", &VREventSystem::AutoAddVRInteract)
        .field("_rayLength", &VREventSystem::_rayLength)
        .field("autoClickTime", &VREventSystem::autoClickTime)
        .field("classicCursor", &VREventSystem::classicCursor)
        .field("fillAnimation", &VREventSystem::fillAnimation)
        .field("_CurrentInteractible", &VREventSystem::_CurrentInteractible)
        .field("_LastInteractible", &VREventSystem::_LastInteractible)
        .field("clicking", &VREventSystem::clicking)
        .field("cursor", &VREventSystem::cursor)
        .field("_imageFill", &VREventSystem::_imageFill)
        .field("lookTime", &VREventSystem::lookTime)
        .field("_camera", &VREventSystem::_camera)
        .field("crosshairCanvas", &VREventSystem::crosshairCanvas)
        .field("crosshairFillObj", &VREventSystem::crosshairFillObj)
        .field("cardboardTrigger", &VREventSystem::cardboardTrigger)
        .field("crosshairLocation", &VREventSystem::crosshairLocation)
        .field("fillAnimator", &VREventSystem::fillAnimator)
        .field("crosshairAnimator", &VREventSystem::crosshairAnimator)
        .method("HandleClick", &VREventSystem::HandleClick)
        .method("HandleUp", &VREventSystem::HandleUp)
        .method("HandleDown", &VREventSystem::HandleDown)
        .method("HandleHover", &VREventSystem::HandleHover)
        .method("HandleDeselect", &VREventSystem::HandleDeselect)
        .method("DeactiveLastInteractible", &VREventSystem::DeactiveLastInteractible)
        .method("DisableEvents", &VREventSystem::DisableEvents)
        .method("SetFillAnimation", &VREventSystem::SetFillAnimation);
}

}  // namespace GazeInput
