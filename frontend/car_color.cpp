// The materials are changed themselves, so every part that shares them follows. Before any colour picker
// has run in this run of the game, the body keeps its material's own colour.
#include "frontend/car_color.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/renderers.hpp"
#include "engine/ui/image.hpp"
#include "frontend/menu_keys.hpp"
#include "frontend/stored_index.hpp"
#include "gameplay/scene_parts.hpp"
#include "packages/colorpicker/color_picker_ui.hpp"

namespace frontend {

using gameplay::requiredComponent;

void CarColor::start() {
    if (auto picked = colorpicker::ColorPickerUI::lastValue()) material->setColor(*picked);
    const int rim = storedIndex(kRimColorKey, color.length());
    rimcolor->setColor(requiredComponent<engine::Image>(*color[rim]).color);
    const int sticker = storedIndex(kStickerKey, headcarmat.length());
    requiredComponent<engine::MeshRenderer>(*carTop).setSharedMaterial(headcarmat[sticker]);
}

void CarColor::playerhorn() {
    auto& source = requiredComponent<engine::AudioSource>(*hornplayer);
    source.clip = hornsound[storedIndex(kHornKey, hornsound.length())];
    source.play();
}

void CarColor::describe(engine::TypeInfo<CarColor>& t) {
    t.field("color", &CarColor::color)
        .field("headcarmat", &CarColor::headcarmat)
        .field("hornsound", &CarColor::hornsound)
        .field("material", &CarColor::material)
        .field("rimcolor", &CarColor::rimcolor)
        .field("carTop", &CarColor::carTop)
        .field("hornplayer", &CarColor::hornplayer)
        .method("playerhorn", &CarColor::playerhorn);
}

}  // namespace frontend
