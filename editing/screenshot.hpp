// Screenshot: an on-screen "Save" button that renders the main camera into an off-screen picture of a fixed
// size, encodes it as PNG and hands it, with a generated file name, to the hosting page's "Download".
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/texture.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace editing {

class Screenshot : public engine::Behaviour {
public:
    bool useScreenSize = true;
    int ScreenshotWidth = 1280;
    int ScreenshotHeight = 720;
    bool AddTimeStamp = false;
    bool AddSize = false;
    std::string RootName = "ScreenShot";

private:
    std::shared_ptr<engine::Texture2D> bg;

public:
    void SaveScreen();
    engine::Routine ScreeAndSave();
    // The file name: the size when asked ("1280x720"), RootName, "_" and today's date at 00:00:00 when
    // asked, then ".png". Logged as well as returned.
    std::string Name(bool Date, bool Size);

    void start() override;
    void onGUI() override;

    static void describe(engine::TypeInfo<Screenshot>& t);
};

// Today's date as "MM/dd/yyyy 00:00:00", the general date-and-time form of the invariant culture.
std::string todayAtMidnight();

}  // namespace editing
