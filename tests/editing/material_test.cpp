// Material options: copying a component's own data by type, spreading a MaterialChanger to the objects of
// its tag with one shared option list, the starting-materials records and the option log lines.
#include "editing/copy_class.hpp"
#include "editing/material_changer.hpp"
#include "editing/object_palette.hpp"
#include "editing_fixture.hpp"

namespace editing::test {
namespace {

// Checks how MaterialChanger setups are copied and spread. The option list is held through a
// shared pointer, so a copied component refers to the same list and an edit made through one is
// seen by the others. The record of starting materials works the other way: each object has its
// own, tied to its own renderer. Spreading by tag happens while frames run, so the tag and the
// flag are set first and the copies looked up afterwards.
class Materials : public EditingWorld {};

TEST_F(Materials, GetCopyOfCopiesOwnDataOfTheSameTypeAndRefusesAnotherType) {
    GameObject& from = shape("From", {0, 0, 5});
    GameObject& to = shape("To", {1, 0, 5});
    auto& source = from.addComponent<MaterialChanger>();
    source.ChangeByTag = true;
    source._Materials->push_back({material(Color::red()), 1});
    auto& palette = to.addComponent<ObjectPalette>();
    palette.value = Color::green();

    // Mismatched types are refused with null, and neither side may change.
    EXPECT_EQ(CopyClass::GetCopyOf(palette, source), nullptr);
    EXPECT_EQ(palette.value, Color::green());
    EXPECT_TRUE(source.ChangeByTag);
    EXPECT_EQ(source._Materials->size(), 1u);

    auto& target = to.addComponent<MaterialChanger>();
    // Differs from the source on purpose, so copying the flag along with the data would show.
    target.setEnabled(false);
    EXPECT_EQ(CopyClass::GetCopyOf(target, source), &target);
    EXPECT_TRUE(target.ChangeByTag);
    EXPECT_EQ(target._Materials, source._Materials) << "the list itself, not a duplicate";
    EXPECT_FALSE(target.enabled()) << "the enabled flag is not the type's own data";
}

TEST_F(Materials, ChangeByTagGivesEveryTaggedObjectTheSetupAndOneSharedOptionList) {
    GameObject& first = shape("First", {0, 0, 5});
    GameObject& second = shape("Second", {1, 0, 5});
    GameObject& third = shape("Third", {2, 0, 5});
    // Left without the tag as the control: it must not receive a changer.
    GameObject& stranger = shape("Stranger", {3, 0, 5});
    for (GameObject* o : {&first, &second, &third}) o->setTag("Crate");
    auto& origin = first.addComponent<MaterialChanger>();
    origin.ChangeByTag = true;
    world.frames(2);

    auto* copy = third.getComponent<MaterialChanger>();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(second.getComponent<MaterialChanger>(), nullptr);
    EXPECT_EQ(stranger.getComponent<MaterialChanger>(), nullptr);
    EXPECT_EQ(first.getComponents<MaterialChanger>().size(), 1u) << "the origin is not given a second one";

    // Added through one copy and then counted through the origin and the other copy. A new option
    // starts with no material and index 0.
    copy->AddOption();
    EXPECT_EQ(origin._Materials->size(), 1u);
    EXPECT_EQ(second.getComponent<MaterialChanger>()->_Materials->size(), 1u);
    EXPECT_EQ((*origin._Materials)[0]._Material, nullptr);
    EXPECT_EQ((*origin._Materials)[0].MaterialIndex, 0);
    EXPECT_TRUE(world.logged("Added Material Option"));

    ASSERT_TRUE(copy->Stats);
    EXPECT_EQ(copy->Stats->_ObjRenderer.get(), third.getComponent<engine::MeshRenderer>())
        << "its own record";
    EXPECT_EQ(copy->Stats->StartMaterials[0], third.getComponent<engine::MeshRenderer>()->sharedMaterials[0]);

    // The results follow the order of the argument, not of creation, and the object without a
    // changer is left out, so three go in and two come out.
    const auto stats = MaterialChanger::TaggedStats({&stranger, &third, &first});
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0], copy->Stats);
    EXPECT_EQ(stats[1], origin.Stats);

    // Cleared through the origin this time, to show that the sharing works in both directions.
    origin.ClearOptions();
    EXPECT_TRUE(copy->_Materials->empty());
    EXPECT_TRUE(world.logged("Cleared Material Options"));
}

TEST_F(Materials, ARecordMadeWithoutARendererStaysEmpty) {
    ObjectStats stats(nullptr);
    EXPECT_TRUE(stats.StartMaterials.empty());
    EXPECT_FALSE(stats._ObjRenderer);
}

}  // namespace
}  // namespace editing::test
