// VehicleSelection: the vehicle panel's buttons. Tabs and option highlights, the preview car's rim colour
// and roof sticker, the horn, and the two preview cameras; rim, sticker and horn are stored as indices
// for the car in play.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/list.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/text.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace frontend {

class VehicleSelection : public engine::Behaviour {
public:
    engine::List<engine::Ref<engine::GameObject>> btnbacklight;
    engine::List<engine::Ref<engine::GameObject>> btnDetail;
    engine::List<engine::Ref<engine::GameObject>> uiBtnLight;
    // Each carries an Image whose colour is the rim colour of that index.
    engine::List<engine::Ref<engine::GameObject>> rimColorImages;
    engine::List<std::shared_ptr<engine::Material>> carheadmaterials;
    engine::Ref<engine::GameObject> mainMenuPanel;
    engine::Ref<engine::GameObject> vehicleSelectionPanel;
    engine::Ref<engine::GameObject> modeSelectionPanel;
    engine::Ref<engine::GameObject> carheadstickerobj;
    engine::Ref<engine::GameObject> carheadcamera;
    engine::Ref<engine::GameObject> maincamera;
    // A rim of the preview car; it and its child 1 carry the renderers that are recoloured.
    engine::Ref<engine::GameObject> rimColor;
    engine::Ref<engine::GameObject> hornplayer;
    engine::Ref<engine::Text> coinText;
    engine::List<std::shared_ptr<engine::AudioClip>> hornSound;

    void start() override;

    void BackButton();
    void SelectButton();
    void OnOkeyBtn(int n);
    void UiButtonsLighton(int n);
    void RimColorButtons(int n);
    void CarHeadStickerSet(int n);
    void changeCameraAngelonTop();
    void changecamreaPositionForRims();
    void GameHorn(int num);

    static void describe(engine::TypeInfo<VehicleSelection>& t);
};

}  // namespace frontend
