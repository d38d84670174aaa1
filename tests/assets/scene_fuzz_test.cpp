// Damaged scene files: thousands of mutations of a valid file must each load or be refused, never crash.
#include <gtest/gtest.h>

#include <random>

#include "engine/assets/scene_file.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/testing/world.hpp"

namespace engine::testing {
namespace {

// Damages a valid scene text at random and checks that the loader either builds a scene or returns
// a one-line message starting with the file name. Part and kValid together exercise references,
// lists, numbers, strings and colours, so edits can land in many kinds of value. Scenes that still
// build are installed in one World and run for a frame, which also tests what the loader accepted.
struct Part : Behaviour {
    Ref<GameObject> other;
    Ref<Part> twin;
    List<Ref<GameObject>> list;
    List<int> numbers;
    float f = 0;
    std::string s;
    Color c;
    static void describe(TypeInfo<Part>& t) {
        t.field("other", &Part::other)
            .field("twin", &Part::twin)
            .field("list", &Part::list)
            .field("numbers", &Part::numbers)
            .field("f", &Part::f)
            .field("s", &Part::s)
            .field("c", &Part::c);
    }
};

// Twin appears in both accepted forms, a plain path and an object with a component name.
const char* kValid = R"({"layers": {"9": "Props"}, "objects": [
  {"name": "A", "tag": "T", "layer": 9, "position": [1, 2, 3], "rotation": {"x": 0, "y": 0, "z": 0, "w": 1},
   "components": [{"type": "Part", "other": "A/B", "twin": "C", "list": ["A", "C", null], "numbers": [1, 2],
                   "f": 1.5, "s": "x", "c": "#102030"}],
   "children": [{"name": "B", "active": false, "children": [{"name": "D"}]}]},
  {"name": "C", "components": [{"type": "Part", "twin": {"object": "C", "component": "Part"}}]}]})";

TEST(SceneFuzz, MutatedFilesLoadOrAreRefusedWithAMessage) {
    World world;
    TypeRegistry::instance().add<Part>("Part");
    std::string error;
    // The undamaged text must load, or the refusals below would prove nothing.
    ASSERT_NE(buildSceneFromText(kValid, "Fuzz.json", "Fuzz", -1, error), nullptr) << error;

    // The fixed seed repeats the same edits on every run, so a failing round can be reproduced.
    std::mt19937 random(1234);
    // Mostly JSON punctuation, digits and the letters of null, true and false, so edits often stay
    // close to valid text.
    const std::string alphabet = "{}[]\":,0123456789.-eE/ abcnulltruefalse#";
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = kValid;
        int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            std::size_t at = random() % text.size();
            switch (random() % 3) {
                case 0:
                    text[at] = alphabet[random() % alphabet.size()];
                    break;
                case 1:
                    // erase stops at the end of the string, so a count that runs past it is
                    // harmless.
                    text.erase(at, 1 + random() % 8);
                    break;
                default:
                    text.insert(at, 1, alphabet[random() % alphabet.size()]);
                    break;
            }
            // The next edit takes a remainder by text.size(), which must not be zero.
            if (text.empty()) text = "{";
        }
        error.clear();
        auto scene = buildSceneFromText(text, "Fuzz.json", "Fuzz", -1, error);
        if (!scene) {
            ++refused;
            EXPECT_EQ(error.rfind("Fuzz.json: ", 0), 0u) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
        } else {
            world.runtime().setScene(std::move(scene));
            world.frames(1);
        }
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace engine::testing
