// The eyedropper's texel coordinates and picks, and ChangeColor's alpha rules for the picker and the
// eyedropper on renderers, cameras and lights, its start-up errors and the save button.
#include <cmath>
#include <limits>

#include "editing/change_color.hpp"
#include "editing/object_palette.hpp"
#include "editing_fixture.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"
#include "packages/colorpicker/color_picker_ui.hpp"
#include "packages/colorpicker/colorpicker_types.hpp"

namespace editing::test {
namespace {

// Checks how a colour is picked and then applied, from the plain texel arithmetic up to whole
// objects. The Eyedropper tests press the button over a world point and read the palette's value
// after the frame that saw the press. The Recolour tests skip the picking: they write a colour
// into the picker and the palette, run frames, and look at what a ChangeColor did to the camera,
// light or renderer beside it. Inputs therefore have to be in place before the frames are run, and
// results are read after them.
TEST(Texel, IsTheTruncatedCoordinateTimesTheSizeKeptInsideTheTexture) {
    struct Case {
        float u, v;
        int w, h;
        Texel expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each coordinate is scaled, cut to a whole number and then clamped to 0..size-1. 0.999 * 256
    // = 255.7 gives 255, while 1 * 256 = 256 is one past the end and is pulled back to 255. 0.0039
    // * 256 = 0.998 gives 0, but 0.0079 * 128 = 1.01 gives 1, so rounding to nearest would fail
    // here. -0.2 clamps to 0, 1.5 * 4 = 6 clamps to 3, and NaN has to come out as 0.
    const Case cases[] = {
        {0.999f, 0.5f, 256, 128, {255, 64}},
        {1, 1, 256, 128, {255, 127}},
        {0, 0, 256, 128, {0, 0}},
        {0.5f, 0.25f, 256, 128, {128, 32}},
        {0.0039f, 0.0079f, 256, 128, {0, 1}},
        {-0.2f, 1.5f, 4, 4, {0, 3}},
        {nan, 0.5f, 4, 4, {0, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObjectPalette::texelAt({c.u, c.v}, c.w, c.h), c.expected) << c.u << ", " << c.v;
}

class Eyedropper : public EditingWorld {
protected:
    Eyedropper() {
        // The layer field is a bit mask, not a layer number: layer 8 becomes 1 << 8 = 256. The
        // palette member is already built when this body runs, and the frame below lets it start
        // before a test presses anything.
        palette._Layer = 1u << kShapeLayer;
        world.frames(1);
    }
    // A quad facing the camera 4 in front of it, textured with (x / 255, y / 255, 0, 0.5) at texel (x, y).
    GameObject& texturedQuad(bool meshCollider) {
        GameObject& o = world.create("Quad");
        o.setLayer(kShapeLayer);
        o.transform().setPosition({0, 0, 4});
        o.addComponent<engine::MeshFilter>().mesh = engine::Mesh::quad();
        // This choice is what the two texture tests vary. With the mesh collider the pick finds
        // the texel that was hit; with the box, kept 0.01 thin so its face lies almost in the
        // quad's plane, it falls back to texel (0, 0).
        if (meshCollider)
            o.addComponent<engine::MeshCollider>();
        else
            o.addComponent<engine::BoxCollider>().size = {1, 1, 0.01f};
        auto texture = std::make_shared<engine::Texture2D>(64, 32);
        // Every texel holds its own coordinates as red and green, so a picked colour tells which
        // texel was read. The stored alpha of 0.5 makes a plain copy differ from the alpha of 1
        // that the tests expect.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) texture->setPixel(x, y, {x / 255.0f, y / 255.0f, 0, 0.5f});
        auto m = material(Color::white());
        m->setMainTexture(texture);
        o.addComponent<engine::MeshRenderer>().setSharedMaterial(m);
        world.frames(1);
        return o;
    }
    ObjectPalette& palette = cameraObject.addComponent<ObjectPalette>();
};

TEST_F(Eyedropper, AnUntexturedMaterialGivesItsColourWithItsAlpha) {
    GameObject& box = shape("Red", {0, 0, 5});
    // Changing the shared material is harmless here because shape() gives each box a material of
    // its own.
    box.getComponent<engine::MeshRenderer>()->sharedMaterial()->setColor({1, 0, 0, 0.5f});
    world.frames(1);
    button(true, {0, 0, 5});
    EXPECT_EQ(palette.value, Color(1, 0, 0, 0.5f));
}

TEST_F(Eyedropper, OnAMeshColliderItTakesTheTexelUnderThePointerWithAlphaOne) {
    texturedQuad(true);
    // Off centre and well away from texel (0, 0), so a pick that fell back to the corner cannot
    // pass the two greater-than checks below.
    const Vector3 point{0.2f, -0.1f, 4};
    button(true, point);
    engine::RaycastHit hit;
    // Casts the same ray as the press to learn the texture coordinate, so the expected texel does
    // not depend on how the quad's mesh lays out its coordinates.
    ASSERT_TRUE(engine::Physics::raycast(camera.screenPointToRay(camera.worldToScreenPoint(point)), hit));
    const Texel texel = ObjectPalette::texelAt(hit.textureCoord, 64, 32);
    EXPECT_GT(texel.x, 10) << "not the corner pixel";
    EXPECT_GT(texel.y, 5);
    EXPECT_EQ(palette.value, Color(texel.x / 255.0f, texel.y / 255.0f, 0, 1));
    EXPECT_FALSE(world.logged("does not have a MeshCollider"));

    button(false, point);
    // The value is wiped only after the release frame, so if the next frame changed it, that could
    // only be a pick made with the button up.
    palette.value = Color(0, 0, 0, 0);
    world.frames(1);
    EXPECT_EQ(palette.value, Color(0, 0, 0, 0)) << "nothing is picked while the button is up";
}

TEST_F(Eyedropper, WithoutAMeshColliderItWarnsAndReadsTheCornerPixel) {
    texturedQuad(false);
    button(true, {0.2f, -0.1f, 4});
    // Texel (0, 0) is stored as (0, 0, 0, 0.5); the pick keeps its black and sets the alpha to 1.
    EXPECT_EQ(palette.value, Color(0, 0, 0, 1));
    EXPECT_TRUE(world.logged("The Object that is being hit does not have a MeshCollider."));
}

class Recolour : public EditingWorld {
protected:
    // The picker's types are registered before the component is added, so both components are
    // created in this body and kept as pointers, while their objects come from the member
    // initialisers.
    Recolour() {
        colorpicker::registerColorPickerTypes();
        picker = &pickerObject.addComponent<colorpicker::ColorPickerUI>();
        palette = &paletteObject.addComponent<ObjectPalette>();
        world.frames(1);
    }
    GameObject& pickerObject = world.create("Picker");
    GameObject& paletteObject = world.create("Palette");
    colorpicker::ColorPickerUI* picker = nullptr;
    ObjectPalette* palette = nullptr;
};

// One row of the table: the first three flags say what the target is built from, usePalette
// chooses the source, and the last three flags are the expected outcome.
struct FollowCase {
    const char* name;
    bool camera, light, renderer, usePalette;
    Color source;
    bool background, lamp, slot;  // which targets take the colour
};

TEST_F(Recolour, APickerPaintsOnlyOpaqueColoursAndAPaletteAnyColour) {
    // The three sources share one RGB and differ in alpha alone, so a different outcome for the
    // same target and source kind comes from the alpha rule.
    const Color seeThrough{0.2f, 0.4f, 0.6f, 0.5f}, opaque{0.2f, 0.4f, 0.6f, 1}, clear{0.2f, 0.4f, 0.6f, 0};
    // The rows also fix which parts are painted together: a camera and a light both take the
    // colour, but a light beside a renderer takes it alone and the renderer's slot is left as it
    // was.
    const FollowCase cases[] = {
        {"picker, half alpha: not even the light", true, true, false, false, seeThrough, false, false, false},
        {"picker, opaque, camera and light", true, true, false, false, opaque, true, true, false},
        {"picker, half alpha on a renderer", false, false, true, false, seeThrough, false, false, false},
        {"picker, opaque on a renderer", false, false, true, false, opaque, false, false, true},
        {"picker on a light with a renderer", false, true, true, false, opaque, false, true, false},
        {"palette, alpha 0 on a renderer", false, false, true, true, clear, false, false, true},
        {"palette, alpha 0, camera and light", true, true, false, true, clear, true, true, false},
        {"palette on a light with a renderer", false, true, true, true, clear, false, true, false},
    };
    const Color untouched{0.9f, 0.9f, 0.9f, 1};
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& target = world.create("Target");
        auto* cam = c.camera ? &target.addComponent<engine::Camera>() : nullptr;
        auto* lamp = c.light ? &target.addComponent<engine::Light>() : nullptr;
        // Kept apart from the renderer so the asset can be checked after painting. In the rows
        // that paint a slot, the renderer ends with the source colour while this one is unchanged,
        // so the paint has gone into a different material.
        auto shared = material(untouched);
        auto* renderer = c.renderer ? &target.addComponent<engine::MeshRenderer>() : nullptr;
        if (renderer) renderer->setSharedMaterial(shared);
        if (cam) cam->backgroundColor = untouched;
        if (lamp) lamp->color = untouched;
        ChangeColor& changer = target.addComponent<ChangeColor>();
        if (c.usePalette)
            changer.ObjectPaletteToUse = palette;
        else
            changer.ColorPicker = &pickerObject;
        // Both sources get the row's colour, so the result turns on which of them the changer was
        // given and not on what the other one holds.
        picker->setColor(c.source);
        palette->value = c.source;
        world.frames(2);
        if (cam) {
            EXPECT_EQ(cam->backgroundColor, c.background ? c.source : untouched);
        }
        if (lamp) {
            EXPECT_EQ(lamp->color, c.lamp ? c.source : untouched);
        }
        if (renderer) {
            EXPECT_EQ(renderer->sharedMaterial()->color(), c.slot ? c.source : untouched);
        }
        EXPECT_EQ(shared->color(), untouched) << "the shared asset keeps its colour";
        // Removes the target at once, so the next row's frames run without this row's changer.
        engine::destroyImmediate(target);
    }
}

TEST_F(Recolour, AMissingPickerIsAnErrorAtStartAndNoSourceAWarningEveryFrame) {
    GameObject& target = shape("Box", {0, 0, 5});
    // The assigned object carries an ObjectPalette but no ColorPickerUI, so the changer has a
    // picker object and still no usable source.
    target.addComponent<ChangeColor>().ColorPicker = &paletteObject;
    world.frames(3);
    EXPECT_TRUE(world.logged(
        "The color picker object assigned to 'Box' does not have the 'ColorPickerUI' component."));
    // Counts matching lines instead of asking whether one exists: three frames have to give three
    // warnings.
    int warnings = 0;
    for (const std::string& line : world.logLines())
        if (line.find("No 'ColorPickerToUse' or 'ObjectPaletteToUse' was found assigned to 'Box'.") !=
            std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 3);
}

TEST_F(Recolour, TheSaveButtonWritesTheLatestPickersColourIntoTheMaterial) {
    GameObject& other = world.create("Latest");
    auto& latest = other.addComponent<colorpicker::ColorPickerUI>();
    world.frames(1);
    latest.setColor({0.1f, 0.2f, 0.3f, 1});
    // The older picker is the one assigned below and also the one set last, yet the saved colour
    // is the other's. "Latest" therefore goes by which picker was added later, not by the
    // assignment or by the last setColor. No frame runs before savebutton, so the button does not
    // depend on the changer having had one.
    picker->setColor({1, 1, 0, 1});
    ChangeColor& changer = shape("Box", {0, 0, 5}).addComponent<ChangeColor>();
    changer.ColorPicker = &pickerObject;
    changer.mat1 = material(Color::white());
    changer.savebutton();
    EXPECT_EQ(changer.mat1->color(), Color(0.1f, 0.2f, 0.3f, 1));
}

}  // namespace
}  // namespace editing::test
