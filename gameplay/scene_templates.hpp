// Objects that a scene names and the traffic copies or shows: one the scene filled but that has been
// destroyed since is a warning and is left out, not a failure; one the scene left empty stays a
// scene-building error.
#pragma once

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace gameplay {

// The object `field` of `owner` names, or nullptr (with one warning) when it was destroyed.
engine::GameObject* liveTemplate(const engine::Ref<engine::GameObject>& field, const engine::Component& owner,
                                 std::string_view name);

// A copy of `original` at `pose`'s world position and rotation, with no parent; nothing when `original` is
// gone (see liveTemplate).
void copyAt(const engine::Ref<engine::GameObject>& original, const engine::Transform& pose,
            const engine::Component& owner, std::string_view name);

}  // namespace gameplay
