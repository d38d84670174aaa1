// CarColor: on the player car of the gameplay scene. When the car starts it applies the body colour picked
// in the menu and the stored rim colour and roof sticker; its horn button plays the stored horn.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/list.hpp"
#include "engine/render/material.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace frontend {

class CarColor : public engine::Behaviour {
public:
    // The menu's rim swatches, same order: each carries an Image whose colour is that rim colour.
    engine::List<engine::Ref<engine::GameObject>> color;
    engine::List<std::shared_ptr<engine::Material>> headcarmat;
    engine::List<std::shared_ptr<engine::AudioClip>> hornsound;
    std::shared_ptr<engine::Material> material;  // the body's
    std::shared_ptr<engine::Material> rimcolor;
    engine::Ref<engine::GameObject> carTop;
    engine::Ref<engine::GameObject> hornplayer;

    void start() override;

    void playerhorn();

    static void describe(engine::TypeInfo<CarColor>& t);
};

}  // namespace frontend
