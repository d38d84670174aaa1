// The capture: after the frame, one render of the main camera into a render target of the chosen size,
// read back, encoded and handed to the page.
#include "editing/screenshot.hpp"

#include <ctime>

#include "engine/core/log.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/application_services.hpp"
#include "engine/platform/base64.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/gui.hpp"

namespace editing {

std::string todayAtMidnight() {
    const std::time_t now = std::time(nullptr);
    // localtime_r fills a local struct instead of shared static storage. The time of day is
    // dropped: a picture taken at 15:42 still gets 00:00:00.
    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    std::strftime(date, sizeof date, "%m/%d/%Y", &local);
    return std::string(date) + " 00:00:00";
}

// Fixes the picture size once. With `useScreenSize` the configured width and height are
// overwritten by the screen's resolution, and a later resolution change does not alter `bg`.
void Screenshot::start() {
    if (useScreenSize) {
        ScreenshotWidth = engine::Screen::resolutionWidth();
        ScreenshotHeight = engine::Screen::resolutionHeight();
    }
    // `bg` only carries the size: ScreeAndSave and Name read its width and height, and the
    // captured pixels go into a separate texture.
    bg = std::make_shared<engine::Texture2D>(ScreenshotWidth, ScreenshotHeight);
}

void Screenshot::onGUI() {
    // Half the button's width of 64 is taken off the centre: on a screen 1280 wide it spans 608 to
    // 672.
    const float x = static_cast<float>(engine::Screen::width()) * 0.5f - 32;
    if (engine::Gui::button({x, 32, 64, 32}, "Save")) SaveScreen();
}

void Screenshot::SaveScreen() {
    startCoroutine(ScreeAndSave());
}

engine::Routine Screenshot::ScreeAndSave() {
    // Waiting for the end of the frame keeps the extra render below from falling in the middle of
    // the frame's own drawing.
    co_await engine::WaitForEndOfFrame{};
    engine::Camera* main = engine::Camera::main();
    // `bg` is empty until start() has run, so this also covers a call that comes too early; the
    // log line names only the camera.
    if (!bg || !main) {
        engine::log::error("Screenshot: there is no main camera to take the picture with; nothing was saved");
        co_return;
    }
    const int w = bg->width(), h = bg->height();
    if (w <= 0 || h <= 0) {
        engine::log::error("Screenshot: a picture of " + std::to_string(w) + "x" + std::to_string(h) +
                           " pixels cannot be taken; nothing was saved");
        co_return;
    }
    auto target = std::make_shared<engine::RenderTexture>(w, h, 24);
    // The camera must point at the target before render(), and the target must be active before
    // readPixels, which is given no source of its own.
    main->targetTexture = target;
    engine::Texture2D picture(w, h, engine::TextureFormat::RGB24);
    main->render();
    engine::RenderTexture::setActive(target);
    const bool read = picture.readPixels({0, 0, static_cast<float>(w), static_cast<float>(h)}, 0, 0);
    // The camera and the active target are released before `read` is tested, so a failed capture
    // also leaves the camera without the off-screen target.
    main->targetTexture = nullptr;
    engine::RenderTexture::setActive(nullptr);
    target.reset();
    if (!read) {
        engine::log::error("Screenshot: the " + std::to_string(w) + "x" + std::to_string(h) +
                           " picture could not be rendered or read back; nothing was saved");
        co_return;
    }
    const std::string name = Name(AddTimeStamp, AddSize);
    const std::vector<std::uint8_t> png = picture.encodeToPNG();
    // PNG bytes are binary, so they travel to the page as base64 text, followed by the file name.
    engine::ApplicationServices::current().callPageFunction("Download", {engine::encodeBase64(png), name});
}

std::string Screenshot::Name(bool Date, bool Size) {
    const std::string datePart = Date ? "_" + todayAtMidnight() : "";
    // The size is left out while `bg` does not exist. No separator follows it: 1280 by 720 with
    // the default root gives "1280x720ScreenShot.png".
    const std::string sizePart =
        Size && bg ? std::to_string(bg->width()) + "x" + std::to_string(bg->height()) : "";
    std::string name = sizePart + RootName + datePart + ".png";
    engine::log::info(name);
    return name;
}

void Screenshot::describe(engine::TypeInfo<Screenshot>& t) {
    t.field("useScreenSize", &Screenshot::useScreenSize)
        .field("ScreenshotWidth", &Screenshot::ScreenshotWidth)
        .field("ScreenshotHeight", &Screenshot::ScreenshotHeight)
        .field("AddTimeStamp", &Screenshot::AddTimeStamp)
        .field("AddSize", &Screenshot::AddSize)
        .field("RootName", &Screenshot::RootName)
        .method("SaveScreen", &Screenshot::SaveScreen);
}

}  // namespace editing
