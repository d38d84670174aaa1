// The gaze-interactive item: colliders fitted to UI rectangles and hit by a real gaze ray, the entries of an
// opened dropdown, the controls of the "UI" layer made targets at start, and a slider set where it is gazed.
#include "engine/core/layers.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "tests/gaze/gaze_fixture.hpp"

namespace GazeInput::test {
namespace {

using engine::BoxCollider;
using engine::RectTransform;

// Adds a UI panel to the gaze rig. At a hundredth of a unit per canvas unit the panel is 8 x 6
// world units, so a canvas offset of {100, 50} lies 1 right and 0.5 up in the world, on the plane
// z = 5.
class ItemRig : public GazeRig {
protected:
    // A world-space panel 800 x 600 units around its centre, 5 ahead, a hundredth of a unit per canvas unit.
    ItemRig() : canvas(world.create("Panel")) {
        auto& c = canvas.addComponent<engine::Canvas>();
        c.renderMode = engine::RenderMode::WorldSpace;
        c.rectTransform().sizeDelta = {800, 600};
        canvas.transform().setPosition({0, 0, 5});
        canvas.transform().setLocalScale({0.01f, 0.01f, 0.01f});
        // element() sets no layer of its own, yet the at-start test expects controls made under
        // this panel to count as being on the "UI" layer.
        canvas.setLayer(engine::Layers::kUI);
    }

    // An element `size` units big with its centre `at` units from the centre of `parent`.
    GameObject& element(const std::string& name, GameObject& parent, engine::Vector2 at,
                        engine::Vector2 size) {
        GameObject& o = world.create(name, &parent.transform());
        auto& rect = o.addComponent<RectTransform>();
        rect.anchoredPosition = at;
        rect.sizeDelta = size;
        return o;
    }

    GameObject& canvas;
};

// Three ways an item can get its collider: from its own rectangle, from the height of the scroll
// view around a scrollbar, or left as it was when autoScale is off. Physics rays then check the
// first two in world space.
TEST_F(ItemRig, CollidersFitTheRectanglesAndTheGazeRayHitsTheFlatButton) {
    GameObject& button = element("Button", canvas, {100, 50}, {160, 30});
    button.addComponent<engine::Button>();
    button.addComponent<VRInteractiveItem>();
    GameObject& view = element("View", canvas, {-200, 0}, {300, 400});
    view.addComponent<engine::ScrollRect>();
    // The bar's centre is at -200 + 140 = -60 canvas units, or x = -0.6 in the world. Its own
    // rectangle reaches only 0.5 below the centre, the view's 400 units reach 2.
    GameObject& bar = element("Scrollbar", view, {140, 0}, {20, 100});
    bar.addComponent<engine::Scrollbar>();
    bar.addComponent<VRInteractiveItem>();
    GameObject& kept = element("Kept", canvas, {0, -200}, {160, 30});
    kept.addComponent<BoxCollider>().size = {2, 3, 4};
    kept.addComponent<VRInteractiveItem>().autoScale = false;
    world.frames(2);  // fitted at start, in the physics world from the next step

    EXPECT_EQ(button.getComponent<BoxCollider>()->size, (Vector3{160, 30, 0}));
    EXPECT_EQ(bar.getComponent<BoxCollider>()->size, (Vector3{20, 400, 0})) << "the scroll view's height";
    EXPECT_EQ(kept.getComponent<BoxCollider>()->size, (Vector3{2, 3, 4})) << "autoScale off";

    // The button is drawn 1 right and 0.5 up from the panel's centre, whatever its own transform says.
    engine::RaycastHit hit;
    // The button covers x from 0.2 to 1.8 and y from 0.35 to 0.65. This ray passes just inside its
    // upper right corner, and the one at x = 1.9 misses by 0.1.
    ASSERT_TRUE(engine::Physics::raycast(engine::Ray({1.7f, 0.6f, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.gameObject, &button);
    EXPECT_NEAR(hit.distance, 5, 1e-4f);
    EXPECT_FALSE(engine::Physics::raycast(engine::Ray({1.9f, 0.5f, 0}, {0, 0, 1}), hit)) << "past its edge";
    ASSERT_TRUE(engine::Physics::raycast(engine::Ray({-0.6f, -1.9f, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.gameObject, &bar) << "near the foot of the view, below the bar's own rectangle";

    // The items were added by hand above, so the system is kept from adding any itself.
    VREventSystem& gaze = makeSystem([](VREventSystem& s) { s.AutoAddVRInteract = false; });
    lookAt({1, 0.5f, 5});
    world.frames(1);
    EXPECT_EQ(gaze.CurrentInteractible(), button.getComponent<VRInteractiveItem>());
}

// The list is opened twice to show that entries are made targets at each opening and not only at
// the first.
TEST_F(ItemRig, AnOpenedDropdownsEntriesBecomeTargetsEachTimeItOpens) {
    GameObject& box = element("Dropdown", canvas, {0, 0}, {200, 40});
    auto& dropdown = box.addComponent<engine::Dropdown>();
    dropdown.options = {"Red", "Green", "Blue"};
    box.addComponent<VRInteractiveItem>();
    world.frames(1);
    // Looks the list up again on each call, so no pointer from an earlier opening is reused.
    // Without a list it returns an empty vector, and the size check fails cleanly instead of
    // following a null pointer.
    auto entries = [&] {
        GameObject* list = box.transform().find(engine::Dropdown::kListName)
                               ? &box.transform().find(engine::Dropdown::kListName)->gameObject()
                               : nullptr;
        return list ? list->getComponentsInChildren<engine::Toggle>() : std::vector<engine::Toggle*>{};
    };
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening == 0 ? "first opening" : "opened again");
        dropdown.show();
        ASSERT_EQ(entries().size(), 3u);
        // The first frame after opening gives the entries their item and collider; the collider's
        // size is checked only after a second frame, once the new items have started.
        world.frames(1);
        for (engine::Toggle* entry : entries()) {
            // Counts the items rather than asking for one, so an entry that was given a second
            // item would fail.
            ASSERT_EQ(entry->gameObject().getComponents<VRInteractiveItem>().size(), 1u);
            EXPECT_TRUE(entry->getComponent<BoxCollider>());
        }
        world.frames(1);
        EXPECT_EQ(entries()[1]->getComponent<BoxCollider>()->size, (Vector3{200, 30, 0}))
            << "fitted at the entry's own start";
        dropdown.hide();
        world.frames(1);
    }
}

TEST_F(ItemRig, AtStartEveryControlOnTheUiLayerBecomesATargetInactiveOnesToo) {
    struct Made {
        GameObject* object;
        bool control;
    };
    std::vector<Made> made;
    // The tag carries the component type as a value, since a generic lambda is easier to call with
    // an argument than with an explicit template argument. `control` says whether an item is
    // expected on the object.
    auto add = [&](const std::string& name, auto tag, bool control) {
        GameObject& o = element(name, canvas, {0, 0}, {10, 10});
        o.addComponent<typename decltype(tag)::type>();
        made.push_back({&o, control});
        return &o;
    };
    add("Button", std::type_identity<engine::Button>{}, true);
    add("Toggle", std::type_identity<engine::Toggle>{}, true);
    add("Slider", std::type_identity<engine::Slider>{}, true)->setActive(false);
    add("Scrollbar", std::type_identity<engine::Scrollbar>{}, true);
    add("Trigger", std::type_identity<engine::EventTrigger>{}, true);
    add("Dropdown", std::type_identity<engine::Dropdown>{}, true);
    add("Picture", std::type_identity<engine::Image>{}, false);
    // This button already has its own item, so the expected count of one means that the system
    // adds no second.
    GameObject& owned = *add("Owned", std::type_identity<engine::Button>{}, true);
    owned.addComponent<VRInteractiveItem>();
    GameObject& elsewhere = world.create("Elsewhere");
    elsewhere.addComponent<engine::Button>();

    // No settings are passed, so the automatic adding that the collider test turns off stays at
    // its default here.
    makeSystem();
    world.frames(1);
    for (const Made& m : made)
        EXPECT_EQ(m.object->getComponents<VRInteractiveItem>().size(), m.control ? 1u : 0u)
            << m.object->name();
    EXPECT_FALSE(elsewhere.getComponent<VRInteractiveItem>()) << "not on the \"UI\" layer";
}

// The slider is 400 canvas units wide and spans x from -2 to 2. The gaze meets it at x = 1, so the
// value is (1 + 2) / 4 = 0.75. No item is added by hand: the slider becomes a target through the
// system's start.
TEST_F(ItemRig, AGazedSliderTakesTheValueWhereTheGazeMeetsIt) {
    GameObject& slider = element("Slider", canvas, {0, 0}, {400, 40});
    auto& control = slider.addComponent<engine::Slider>();
    makeSystem();
    eye.transform().setPosition({1, 0, 0});  // facing the point three quarters of the way along
    // At 1/64 s a step this is just under 2.2 s of steady gaze.
    world.frames(140);
    EXPECT_NEAR(control.value(), 0.75f, 0.01f);
}

}  // namespace
}  // namespace GazeInput::test
