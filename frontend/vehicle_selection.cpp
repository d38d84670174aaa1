// The preview car is dressed through its renderers' own material copies, so the material assets, which the
// gameplay car shares, keep their colours.
#include "frontend/vehicle_selection.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/renderers.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/image.hpp"
#include "frontend/main_menu.hpp"
#include "frontend/menu_keys.hpp"
#include "gameplay/scene_parts.hpp"

namespace frontend {

using gameplay::requiredComponent;

// Lets the player dress the preview car and stores each choice as a list index. The rim, sticker
// and horn handlers share one pattern: apply entry n to the preview, then write n to the store
// under that option's key. The highlight and camera handlers change only what is shown and store
// nothing. Main_Menu::instance must be set before start, which copies the coin label once.
void VehicleSelection::start() {
    coinText->text = Main_Menu::instance->coinsText->text;
}

void VehicleSelection::BackButton() {
    vehicleSelectionPanel->setActive(false);
    mainMenuPanel->setActive(true);
}

void VehicleSelection::SelectButton() {
    vehicleSelectionPanel->setActive(false);
    modeSelectionPanel->setActive(true);
}

// Shows one tab with its detail panel. The loop takes its length from btnbacklight but also
// indexes btnDetail, so the two lists must match entry for entry; with n = 1, everything goes dark
// and then light 1 and detail 1 come on.
void VehicleSelection::OnOkeyBtn(int n) {
    for (int i = 0; i < btnbacklight.length(); ++i) {
        btnbacklight[i]->setActive(false);
        btnDetail[i]->setActive(false);
    }
    btnbacklight[n]->setActive(true);
    btnDetail[n]->setActive(true);
}

void VehicleSelection::UiButtonsLighton(int n) {
    for (auto& light : uiBtnLight) light->setActive(false);
    uiBtnLight[n]->setActive(true);
}

void VehicleSelection::RimColorButtons(int n) {
    // The button's own picture is the source of the colour, so recolouring that Image in the scene
    // changes the rim colour with it.
    const engine::Color colour = requiredComponent<engine::Image>(*rimColorImages[n]).color;
    requiredComponent<engine::MeshRenderer>(*rimColor).material()->setColor(colour);
    // The second renderer is found by position, so reordering the children of rimColor would
    // recolour a different object.
    requiredComponent<engine::MeshRenderer>(rimColor->transform().getChild(1).gameObject())
        .material()
        ->setColor(colour);
    // Stores the index and not the colour, so reordering rimColorImages changes what an already
    // stored number means.
    engine::SettingsStore::current().setInt(kRimColorKey, n);
}

void VehicleSelection::CarHeadStickerSet(int n) {
    // Swaps which material the renderer uses and leaves the material itself unedited, unlike the
    // rims, where a colour is written into the renderer's copy.
    requiredComponent<engine::MeshRenderer>(*carheadstickerobj).setSharedMaterial(carheadmaterials[n]);
    engine::SettingsStore::current().setInt(kStickerKey, n);
}

void VehicleSelection::changeCameraAngelonTop() {
    // Only the position is taken over, so the head camera keeps its own rotation and the view
    // turns without moving. It is copied on each call because the main camera may stand elsewhere
    // by then.
    carheadcamera->transform().setPosition(maincamera->transform().position());
    carheadcamera->setActive(true);
    maincamera->setActive(false);
}

void VehicleSelection::changecamreaPositionForRims() {
    carheadcamera->setActive(false);
    maincamera->setActive(true);
}

// Plays the horn as a preview whatever the music flag says, since it does not go through
// ClickSound.
void VehicleSelection::GameHorn(int num) {
    auto& source = requiredComponent<engine::AudioSource>(*hornplayer);
    // The clip has to be set before play, or the previously chosen horn would sound.
    source.clip = hornSound[num];
    source.play();
    engine::SettingsStore::current().setInt(kHornKey, num);
}

void VehicleSelection::describe(engine::TypeInfo<VehicleSelection>& t) {
    t.field("btnbacklight", &VehicleSelection::btnbacklight)
        .field("btnDetail", &VehicleSelection::btnDetail)
        .field("uiBtnLight", &VehicleSelection::uiBtnLight)
        .field("rimColorImages", &VehicleSelection::rimColorImages)
        .field("carheadmaterials", &VehicleSelection::carheadmaterials)
        .field("mainMenuPanel", &VehicleSelection::mainMenuPanel)
        .field("vehicleSelectionPanel", &VehicleSelection::vehicleSelectionPanel)
        .field("modeSelectionPanel", &VehicleSelection::modeSelectionPanel)
        .field("carheadstickerobj", &VehicleSelection::carheadstickerobj)
        .field("carheadcamera", &VehicleSelection::carheadcamera)
        .field("maincamera", &VehicleSelection::maincamera)
        .field("rimColor", &VehicleSelection::rimColor)
        .field("hornplayer", &VehicleSelection::hornplayer)
        .field("coinText", &VehicleSelection::coinText)
        .field("hornSound", &VehicleSelection::hornSound)
        .method("BackButton", &VehicleSelection::BackButton)
        .method("SelectButton", &VehicleSelection::SelectButton)
        .method("OnOkeyBtn", &VehicleSelection::OnOkeyBtn)
        .method("UiButtonsLighton", &VehicleSelection::UiButtonsLighton)
        .method("RimColorButtons", &VehicleSelection::RimColorButtons)
        .method("CarHeadStickerSet", &VehicleSelection::CarHeadStickerSet)
        .method("changeCameraAngelonTop", &VehicleSelection::changeCameraAngelonTop)
        .method("changecamreaPositionForRims", &VehicleSelection::changecamreaPositionForRims)
        .method("GameHorn", &VehicleSelection::GameHorn);
}

}  // namespace frontend
