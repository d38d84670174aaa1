// A headless world with the UI system, an event system and a 1280 x 720 screen (one canvas unit per
// pixel), plus helpers to lay out controls and press the mouse in top-left screen coordinates.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/screen.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/testing/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine::testing {

// Records the calls UI bindings make on it.
class Counter : public Behaviour {
public:
    int clicks = 0;
    int total = 0;
    int index = -1;
    float amount = -1;
    bool flag = false;
    std::string name;
    void ping() { ++clicks; }
    void add(int n) {
        ++clicks;
        total += n;
    }
    void setIndex(int i) { index = i; }
    void setAmount(float f) { amount = f; }
    void setFlag(bool b) { flag = b; }
    void setName(const std::string& s) { name = s; }
    static void describe(TypeInfo<Counter>& t) {
        t.method("ping", &Counter::ping)
            .method("add", &Counter::add)
            .method("setIndex", &Counter::setIndex)
            .method("setAmount", &Counter::setAmount)
            .method("setFlag", &Counter::setFlag)
            .method("setName", &Counter::setName);
    }
};

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        registerUiTypes();
        TypeRegistry::instance().add<Counter>("Counter");
        Screen::setSize(1280, 720);
        world.create("EventSystem").addComponent<EventSystem>();
    }

    GameObject& makeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject& go = world.create(name);
        go.addComponent<Canvas>().sortOrder = sortOrder;
        return go;
    }
    // A rect at (x, y) from the parent's bottom-left corner, canvas units.
    GameObject& makeRect(const std::string& name, GameObject& parent, Rect r) {
        GameObject& go = world.create(name, &parent.transform());
        auto& rt = go.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {r.x, r.y};
        rt.sizeDelta = {r.width, r.height};
        return go;
    }
    GameObject& makeImage(const std::string& name, GameObject& parent, Rect r) {
        GameObject& go = makeRect(name, parent, r);
        go.addComponent<Image>();
        return go;
    }
    // Screen points from the bottom-left, as the UI sees them.
    void moveTo(float x, float y) { world.script().mouseMoveTopLeft(x, 720 - y); }
    void press(float x, float y) {
        moveTo(x, y);
        world.script().mouseButton(0, true);
        world.frames(1);
    }
    void release(float x, float y) {
        moveTo(x, y);
        world.script().mouseButton(0, false);
        world.frames(1);
    }
    void click(float x, float y) {
        press(x, y);
        release(x, y);
    }
    GameObject* hitAt(float x, float y) {
        ui.rebuild();
        auto hit = ui.tree().raycast({x, y});
        return hit ? hit->object.get() : nullptr;
    }

    World world;
    UiSystem& ui = world.context().emplace<UiSystem>();
};

}  // namespace engine::testing
