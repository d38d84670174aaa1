// Test world set-up.
#include "engine/testing/world.hpp"

#include "engine/assets/scene_file.hpp"
#include "engine/core/core_types.hpp"
#include "engine/core/log.hpp"

namespace engine::testing {

World::World(float fixedStep) {
    registerCoreTypes();
    log::setEchoToStderr(false);
    logStart_ = log::captured().size();
    runtime_.clock().fixedStep = fixedStep;
    runtime_.addSystem(input_);
    runtime_.scenes().setReader(readSceneFile);
    SettingsStore::setCurrent(&store_);
}

World::~World() {
    runtime_.setScene(std::make_unique<Scene>(""));
    runtime_.removeSystem(input_);
    SettingsStore::setCurrent(nullptr);
}

GameObject& World::create(std::string name, Transform* parent) { return scene().createObject(std::move(name), parent); }

std::vector<Ref<GameObject>> World::makeObjects(std::initializer_list<std::string> names) {
    std::vector<Ref<GameObject>> list;
    for (const auto& n : names) list.emplace_back(&create(n));
    return list;
}

bool World::loadSceneText(const std::string& json, const std::string& name) {
    std::string error;
    auto scene = buildSceneFromText(json, name + ".json", name, -1, error);
    if (!scene) {
        log::error(error);
        return false;
    }
    runtime_.setScene(std::move(scene));
    return true;
}

std::vector<std::string> World::logLines() const {
    std::vector<std::string> lines;
    const auto& all = log::captured();
    for (std::size_t i = logStart_; i < all.size(); ++i) lines.push_back(all[i].text);
    return lines;
}

bool World::logged(std::string_view text) const { return log::containsSince(logStart_, text); }

void World::clearLog() { logStart_ = log::captured().size(); }

}  // namespace engine::testing
