// Materials: colour properties, copy-on-write through a renderer, and the pass immediate-mode drawing uses.
#include <gtest/gtest.h>

#include "engine/render/immediate.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderers.hpp"
#include "engine/testing/world.hpp"
#include "tests/math/expect.hpp"

namespace engine::testing {
namespace {

using engine::test::near;

// Checks material properties, the copy a renderer makes for itself, and the hand-over of a
// material to immediate-mode drawing. The renderer tests give several renderers one shared asset,
// then compare pointers to tell copy from asset and colours to see whether a write leaked. The
// first material() call puts a copy into the renderer's slot and later calls return it, until
// something else is written to that slot. The last test follows setPass through to the recorded
// batch.
std::shared_ptr<Material> makeMaterial(const char* name, Color color) {
    auto m = std::make_shared<Material>(Shader::find("Standard"));
    m->setName(name);
    m->setColor(color);
    return m;
}

TEST(Material, ColoursAreNamedPropertiesAndUnsetOnesReadWhite) {
    Material m(Shader::find("Unlit/Color"));
    EXPECT_EQ(m.color(), Color::white());
    EXPECT_EQ(m.getColor("_EmissionColor"), Color::white());
    // Comes after the read above on purpose: reading an unset property must not create it.
    EXPECT_FALSE(m.hasProperty("_EmissionColor"));
    m.setColor(Color::red());
    m.setColor("_EmissionColor", Color::blue());
    EXPECT_EQ(m.getColor("_Color"), Color::red()) << "the main colour is the property _Color";
    EXPECT_EQ(m.getColor("_EmissionColor"), Color::blue());
    EXPECT_TRUE(m.hasProperty("_EmissionColor"));
    Material copy = m;
    copy.setColor(Color::green());
    EXPECT_EQ(m.color(), Color::red()) << "a copy has its own properties";
}

class RendererMaterials : public ::testing::Test {
protected:
    MeshRenderer& renderer(const char* name, std::shared_ptr<Material> material) {
        auto& r = world.create(name).addComponent<MeshRenderer>();
        r.setSharedMaterial(std::move(material));
        return r;
    }
    World world;
    // Built anew for each test, because some tests recolour it.
    std::shared_ptr<Material> asset = makeMaterial("Paint", Color::red());
};

TEST_F(RendererMaterials, ARenderersOwnMaterialIsACopyMadeOnce) {
    MeshRenderer& a = renderer("A", asset);
    MeshRenderer& b = renderer("B", asset);
    std::shared_ptr<Material> own = a.material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, asset);
    own->setColor(Color::blue());
    EXPECT_EQ(asset->color(), Color::red()) << "the shared asset is untouched";
    EXPECT_EQ(b.sharedMaterial(), asset) << "another renderer keeps the asset";
    EXPECT_EQ(b.sharedMaterial()->color(), Color::red());
    // Without remembering its copy, the renderer would make a new one per call, and changes made
    // through `own` would be lost.
    EXPECT_EQ(a.material(), own) << "later calls return the same copy";
    EXPECT_EQ(a.sharedMaterial(), own) << "the renderer now draws with its copy";

    asset->setColor(Color::green());
    EXPECT_EQ(b.sharedMaterial()->color(), Color::green()) << "changing the asset reaches every sharer";
    EXPECT_EQ(own->color(), Color::blue()) << "but not a copy already made";
}

TEST_F(RendererMaterials, WritingASharedMaterialGivesTheSlotBackToTheAsset) {
    MeshRenderer& a = renderer("A", asset);
    // Held for the whole test, so its address cannot be reused and the pointer comparison with the
    // second copy stays meaningful.
    std::shared_ptr<Material> firstCopy = a.material();
    auto other = makeMaterial("Chrome", Color::gray());

    a.setSharedMaterial(other);
    EXPECT_EQ(a.sharedMaterial(), other);
    std::shared_ptr<Material> secondCopy = a.material();
    EXPECT_NE(secondCopy, other);
    EXPECT_NE(secondCopy, firstCopy);
    secondCopy->setColor(Color::black());
    EXPECT_EQ(other->color(), Color::gray());

    // A direct write into the list counts the same as setSharedMaterial.
    a.sharedMaterials[0] = asset;
    // The renderer has to recognise that slot 0 no longer holds a copy of its own; otherwise this
    // call would hand out the asset itself.
    std::shared_ptr<Material> thirdCopy = a.material();
    EXPECT_NE(thirdCopy, asset);
    EXPECT_NE(thirdCopy, secondCopy);
    // Red comes from the asset. Black would mean that the second copy had been reused.
    EXPECT_EQ(thirdCopy->color(), Color::red()) << "a copy of what was written";
    thirdCopy->setColor(Color::cyan());
    EXPECT_EQ(asset->color(), Color::red());
}

TEST_F(RendererMaterials, MaterialsOwnsEverySlot) {
    auto second = makeMaterial("Glass", Color::cyan());
    MeshRenderer& a = renderer("A", asset);
    a.sharedMaterials.push_back(second);
    // Copying has to step over a null entry while keeping its place, so that the slot positions do
    // not shift.
    a.sharedMaterials.push_back(nullptr);
    auto& slots = a.materials();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_NE(slots[0], asset);
    EXPECT_NE(slots[1], second);
    EXPECT_EQ(slots[1]->color(), Color::cyan());
    EXPECT_EQ(slots[2], nullptr) << "an empty slot stays empty";
    // Taken as a shared_ptr of its own because `slots` is a reference; comparing through the
    // reference could compare the list with itself.
    auto firstSlot = slots[1];
    EXPECT_EQ(a.materials()[1], firstSlot);
    EXPECT_EQ(renderer("Empty", nullptr).material(), nullptr);
}

TEST(MaterialPass, SetPassNeedsPassZeroAndASharedMaterial) {
    World world;
    auto shared = makeMaterial("Lines", Color::white());
    // A batch keeps its material by shared_ptr, and an object on the stack has none to give, so
    // setPass refuses it.
    Material onTheStack(Shader::find("Unlit/VertexColor"));
    Immediate::beginCollecting();
    EXPECT_FALSE(onTheStack.setPass(0));
    EXPECT_TRUE(world.logged("not owned by a std::shared_ptr"));
    EXPECT_FALSE(shared->setPass(1));
    // The refused calls left nothing behind: the batch begun after this success carries `shared`.
    EXPECT_TRUE(shared->setPass(0));
    Immediate::begin(PrimitiveKind::Lines);
    Immediate::vertex({0, 0, 0});
    Immediate::vertex({1, 0, 0});
    Immediate::end();
    auto batches = Immediate::takeBatches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].material, shared);
}

}  // namespace
}  // namespace engine::testing
