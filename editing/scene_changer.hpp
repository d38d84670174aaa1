// SceneChanger: a button handler that loads another scene by name in the background; the current scene is
// replaced when the load is done.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace editing {

class SceneChanger : public engine::Behaviour {
public:
    void LoadNewLevel(std::string name);

    static void describe(engine::TypeInfo<SceneChanger>& t);
};

}  // namespace editing
