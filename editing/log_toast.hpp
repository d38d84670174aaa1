// LogToast: shows, for a few seconds, the latest log line that contains `match` — the editor uses it to say
// where a saved screenshot went.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace editing {

class LogToast : public engine::Behaviour {
public:
    std::string match;
    engine::Ref<engine::GameObject> panel;  // shown while the toast is up
    engine::Ref<engine::Text> label;
    float seconds = 4;

    void start() override;
    void update() override;

    static void describe(engine::TypeInfo<LogToast>& t);

private:
    std::size_t nextLine_ = 0;
    float left_ = 0;
};

}  // namespace editing
