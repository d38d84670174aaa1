// VREventSystem: gaze input for head-mounted viewing. Every frame it casts a ray straight ahead from the main
// camera; an object hit that carries a VRInteractiveItem gets select events while the gaze rests on it, a
// deselect when the gaze leaves, and after a set time (or on a trigger) a click sequence of deselect,
// pointer down, pointer up and pointer click, one per frame, through the UI event dispatch. A cross-hair
// one unit in front of the camera shows where the gaze is and how long it has rested.
#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/layers.hpp"
#include "engine/math/math.hpp"
#include "engine/ui/pointer_events.hpp"
#include "gaze/gaze_event.hpp"
#include "gaze/vr_interactive_item.hpp"

namespace engine {
template <class T>
class TypeInfo;
class Animator;
class Image;
struct RaycastHit;
}  // namespace engine

namespace GazeInput {

class VREventSystem : public engine::Behaviour {
public:
    enum class CrosshairType { Radial = 0, RadialSimple = 1, Simple = 2, Shrink = 3 };
    using Hover = std::function<void()>;
    using Deselect = std::function<void()>;
    using Raycasthit = std::function<void(const engine::RaycastHit&)>;

    // The cross-hair's resources: the canvas holding the object tagged "Crosshair", and one fill per style.
    static constexpr const char* kCrosshairCanvas = "Crosshair_Canvas";
    static constexpr const char* kCursorTag = "Crosshair";
    static constexpr const char* kGrowState = "Start";
    static const char* fillTemplate(CrosshairType type);

    GazeEvent<Raycasthit> OnRaycasthit;
    float scale = 0.5f;
    engine::LayerMask _exclusionLayers = 0;
    bool growAnim = true;
    bool autoClick = true;
    float clickDelay = 1;
    bool AutoAddVRInteract = true;
    float _rayLength = 500;
    float autoClickTime = 1;
    bool classicCursor = true;
    CrosshairType fillAnimation = CrosshairType::Radial;
    engine::PointerEventData eventSystem;
    engine::Ref<VRInteractiveItem> _CurrentInteractible;
    engine::Ref<VRInteractiveItem> _LastInteractible;
    bool clicking = false;
    engine::Ref<engine::GameObject> cursor;
    engine::Ref<engine::Image> _imageFill;
    float lookTime = 0;
    engine::Ref<engine::Transform> _camera;
    engine::Ref<engine::GameObject> crosshairCanvas;
    engine::Ref<engine::GameObject> crosshairFillObj;
    bool cardboardTrigger = false;
    engine::Vector3 crosshairLocation;
    static inline engine::Ray gazeRay;
    static inline GazeEvent<Hover> OnHover;
    static inline GazeEvent<Deselect> OnDeselect;
    engine::Ref<engine::Animator> fillAnimator;
    engine::Ref<engine::Animator> crosshairAnimator;
    static inline engine::Ref<VREventSystem> curEventSystem;

    const engine::Ref<VRInteractiveItem>& CurrentInteractible() const { return _CurrentInteractible; }

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;

    void HandleClick();
    void HandleUp();
    void HandleDown();
    void HandleHover();
    void HandleDeselect();
    void DeactiveLastInteractible();
    float CursorDistance() const;
    static VREventSystem* GetCurrent();
    void DisableEvents();
    static void FindSceneObjectsWithLayer(int layer);
    // Switches the fill style while running: the fill object is replaced by the new style's template.
    void SetFillAnimation(int type);

    static void describe(engine::TypeInfo<VREventSystem>& t);

private:
    void setUp();
    void createFill();
    void gazeRayStep();
    void autoClickStep();
    void placeCursor();
    void showFill(bool shown);
    void send(const engine::Ref<VRInteractiveItem>& item, engine::PointerEvent kind);
    engine::Routine clickSequence();
};

const std::vector<std::pair<std::string_view, VREventSystem::CrosshairType>>& enumNames(
    VREventSystem::CrosshairType);

}  // namespace GazeInput
