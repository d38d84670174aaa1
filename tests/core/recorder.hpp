// A behaviour that writes every engine callback it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/routine.hpp"
#include "engine/core/type_registry.hpp"

namespace engine::testing {

// Gathers the notes of all Recorders in one static vector, which inline makes common to every
// source file that includes this header. The vector outlives a test, so a fixture clears it first.
// registerRecorder passes the names listed in describe to the type registry, and tests then
// schedule methods by those names through invoke.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

class Recorder : public Behaviour {
public:
    std::string label = "R";
    Ref<GameObject> partner;
    List<Ref<GameObject>> items;
    int count = 0;

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onPostRender(Camera&) override { note("postRender"); }
    void onGUI() override { note("gui"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void Ping() {
        note("Ping");
        ++count;
    }
    void Add(int n) { count += n; }
    // Uses the reference unchecked, so an empty partner raises the scene-building error that a
    // test looks for.
    void UsePartner() { partner->setName("touched"); }
    // Needs at least four entries. With the two a test supplies, index 3 is past the end.
    void UseItem() { items[3]->setName("touched"); }

    // Reads label at the moment of the note, so a label set after addComponent names only later
    // lines.
    void note(const std::string& what) { journal().push_back(label + "." + what); }

    static void describe(TypeInfo<Recorder>& t) {
        t.field("label", &Recorder::label)
            .field("partner", &Recorder::partner)
            .field("items", &Recorder::items)
            .field("count", &Recorder::count)
            .method("Ping", &Recorder::Ping)
            .method("Add", &Recorder::Add)
            .method("UsePartner", &Recorder::UsePartner)
            .method("UseItem", &Recorder::UseItem);
    }
};

inline void registerRecorder() {
    TypeRegistry::instance().add<Recorder>("Recorder");
}

}  // namespace engine::testing
