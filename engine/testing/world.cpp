// Test world set-up.
#include "engine/testing/world.hpp"

#include <algorithm>

#include "engine/assets/scene_file.hpp"
#include "engine/core/core_types.hpp"
#include "engine/core/log.hpp"
#include "engine/render/render_types.hpp"

namespace engine::testing {

// The context owns the store and input state, and the members are references into it, so
// `runtime_` must stay declared before them. The downcast holds because the adopted object is the
// MemoryStore made here.
World::World(float fixedStep)
    : store_(static_cast<MemoryStore&>(context().adopt<SettingsStore>(std::make_unique<MemoryStore>()))),
      input_(context().emplace<InputState>()) {
    registerCoreTypes();
    registerRenderTypes();
    log::setEchoToStderr(false);
    // Marked after type registration, so lines logged by that step don't count as the test's own.
    logStart_ = log::lineCount();
    runtime_.clock().fixedStep = fixedStep;
    runtime_.scenes().setReader(readSceneFile);
}

World::~World() = default;

void World::enableRendering() {
    if (renderer_) return;
    renderer_ = &static_cast<NullRenderer&>(context().adopt<RenderBackend>(std::make_unique<NullRenderer>()));
    context().emplace<RenderSystem>(*renderer_);
}

GameObject& World::create(std::string name, Transform* parent) {
    return scene().createObject(std::move(name), parent);
}

std::vector<Ref<GameObject>> World::makeObjects(std::initializer_list<std::string> names) {
    std::vector<Ref<GameObject>> list;
    for (const auto& n : names) list.emplace_back(&create(n));
    return list;
}

bool World::loadSceneText(const std::string& json, const std::string& name) {
    std::string error;
    auto scene = buildSceneFromText(json, name + ".json", name, -1, error);
    // A failed build returns before `setScene`, leaving the running scene in place.
    if (!scene) {
        log::error(error);
        return false;
    }
    runtime_.setScene(std::move(scene));
    return true;
}

std::vector<std::string> World::logLines() const {
    std::vector<std::string> lines;
    const auto& kept = log::captured();
    // Both marks count lines from the log's start, while `kept` begins at `firstKept()`. With a
    // mark of 10 and 4 as first kept, reading starts at index 6; with 25 first kept, `max` gives 0
    // instead of an unsigned wrap.
    for (std::size_t i = std::max(logStart_, log::firstKept()) - log::firstKept(); i < kept.size(); ++i)
        lines.push_back(kept[i].text);
    return lines;
}

bool World::logged(std::string_view text) const {
    return log::containsSince(logStart_, text);
}

void World::clearLog() {
    // Only the mark moves; the captured lines themselves stay.
    logStart_ = log::lineCount();
}

}  // namespace engine::testing
