// Screenshot names and sizes, what a capture hands the page, and a capture that cannot read its picture.
#include <regex>

#include "editing/screenshot.hpp"
#include "editing_fixture.hpp"
#include "engine/core/screen.hpp"
#include "engine/platform/recording_services.hpp"
#include "engine/platform/screenshot_files.hpp"

namespace editing::test {
namespace {

// Tests the names a Screenshot builds and what happens when the picture cannot be read. Recording
// services stand in for the page, so a test can see whether a capture asked it for anything. A
// Screenshot takes its size at its first frame, so the display mode and the useScreenSize flag
// have to be set before that frame runs.
class Shots : public EditingWorld {
protected:
    Shots() { world.context().provide<engine::ApplicationServices>(&services); }
    ~Shots() override {
        // The services belong to this derived class and are destroyed before the base's world, so
        // the world has to let go of them here. The resolution is static state and would otherwise
        // carry over into the next test.
        world.context().withdraw<engine::ApplicationServices>(&services);
        engine::Screen::setResolution(0, 0);
    }
    Screenshot& started(bool useScreenSize) {
        Screenshot& shot = world.create("Shot").addComponent<Screenshot>();
        // Set between adding the component and its first frame, because a later change would not
        // affect the size.
        shot.useScreenSize = useScreenSize;
        world.frames(1);
        return shot;
    }
    engine::RecordingServices services;
};

TEST_F(Shots, NamesPutTheSizeFirstAndTheDateAtMidnightAfterTheRoot) {
    engine::Screen::setResolution(1920, 1080);
    Screenshot& shot = started(true);
    struct Case {
        bool date, size;
        const char* pattern;
    };
    // The size goes straight in front of the root and the date after an underscore. The time part
    // is fixed at 00:00:00, so the pattern leaves only the date's digits open.
    const Case cases[] = {
        {false, false, R"(ScreenShot\.png)"},
        {false, true, R"(1920x1080ScreenShot\.png)"},
        {true, false, R"(ScreenShot_\d\d/\d\d/\d{4} 00:00:00\.png)"},
        {true, true, R"(1920x1080ScreenShot_\d\d/\d\d/\d{4} 00:00:00\.png)"},
    };
    for (const Case& c : cases) {
        const std::string name = shot.Name(c.date, c.size);
        EXPECT_TRUE(std::regex_match(name, std::regex(c.pattern))) << name;
        EXPECT_TRUE(world.logged(name));
    }
    EXPECT_EQ(shot.ScreenshotWidth, 1920) << "the display's mode, not the 1280 x 720 screen";
    EXPECT_EQ(shot.ScreenshotHeight, 1080);
    // The dated name holds slashes and colons, which a file name cannot carry everywhere;
    // screenshotFileName has to remove both.
    const std::string kept = engine::screenshotFileName(shot.Name(true, true));
    EXPECT_EQ(kept.find_first_of("/:"), std::string::npos) << kept;
}

TEST_F(Shots, WithoutTheScreenSizeTheFieldsGiveTheSize) {
    Screenshot& shot = started(false);
    shot.ScreenshotWidth = 64;  // too late: the size was taken at start
    EXPECT_EQ(shot.Name(false, true), "1280x720ScreenShot.png");
}

TEST_F(Shots, ACaptureThatCannotReadItsPictureSaysSoAndDownloadsNothing) {
    world.enableRendering();  // a backend that reads no pixels
    Screenshot& shot = started(false);
    shot.SaveScreen();
    world.frames(2);
    EXPECT_TRUE(world.logged(
        "Screenshot: the 1280x720 picture could not be rendered or read back; nothing was saved"));
    // A download would show up here as a recorded call.
    EXPECT_TRUE(services.pageCalls().empty());
    EXPECT_EQ(camera.targetTexture, nullptr) << "the camera gets its normal output back";
}

}  // namespace
}  // namespace editing::test
