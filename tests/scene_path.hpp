// Test fixtures find objects by their path from a scene root, active or not, as scene files name them.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"

namespace engine::testing {

// The object at `path` ("Canvas/Panel/Start"); a missing one fails the test at once.
inline GameObject& objectAtPath(Scene& scene, const std::string& path) {
    std::size_t slash = path.find('/');
    std::string root = path.substr(0, slash);
    for (GameObject* r : scene.roots()) {
        if (r->name() != root) continue;
        if (slash == std::string::npos) return *r;
        if (Transform* t = r->transform().find(path.substr(slash + 1))) return t->gameObject();
    }
    ADD_FAILURE() << "no object " << path;
    throw std::runtime_error("no object " + path);
}

}  // namespace engine::testing
