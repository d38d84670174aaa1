// Plays a parsed input script against the running game, on the game's own clock and within the run's
// limits. Commands whose machinery lives in other folders (clicking a UI control, taking a screenshot) are
// supplied by the game set-up as hooks; without one, the command fails the run as not available.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "app/field_reader.hpp"
#include "app/frame_loop.hpp"
#include "app/input_script.hpp"
#include "engine/input/input_state.hpp"
#include "engine/input/scripted/scripted_input.hpp"

namespace engine {
struct FieldInfo;
}

namespace app {

// Each hook returns "" when the command did what it says, else what went wrong (the runner adds the file,
// line and command). A hook that needs frames steps them through `loop`, so the run's limits still hold.
struct ScriptHooks {
    std::function<std::string(const PressCommand&, FrameLoop& loop, engine::ScriptedInput& input)> press;
    std::function<std::string(const ScreenshotCommand&)> screenshot;
};

enum class ScriptOutcome {
    Finished,  // every command ran
    Quit,      // a quit command
    Stopped,   // the run's frame or time limit, or the game quitting, stopped it
    Failed,    // a command failed or an expectation did not hold
};

struct ScriptResult {
    ScriptOutcome outcome = ScriptOutcome::Finished;
    // The line it ended on, for every outcome but Finished.
    int line = 0;
    // For Failed: "FILE:LINE: command: what was expected, what was found".
    std::string failure;
};

class ScriptRunner {
public:
    // The first expect-log searches the captured log from index `logFrom` (the start of the run).
    ScriptRunner(const InputScript& script, FrameLoop& loop, engine::InputState& input, std::size_t logFrom,
                 ScriptHooks hooks = {});

    ScriptResult run();

private:
    std::string execute(const WaitCommand& c);
    std::string execute(const FramesCommand& c);
    std::string execute(const KeyCommand& c);
    std::string execute(const MouseMoveCommand& c);
    std::string execute(const MouseButtonCommand& c);
    std::string execute(const ScrollCommand& c);
    std::string execute(const TouchCommand& c);
    std::string execute(const TypeCommand& c);
    std::string execute(const PressCommand& c);
    std::string execute(const CallCommand& c);
    std::string execute(const SetStoreCommand& c);
    std::string execute(const ExpectStoreCommand& c);
    std::string execute(const ExpectLogCommand& c);
    std::string execute(const ExpectActiveCommand& c);
    std::string execute(const ExpectFieldCommand& c);
    std::string execute(const ScreenshotCommand& c);
    std::string execute(const QuitCommand& c);

    // Down or Up presses once; Tap presses, steps one frame and releases, so the release is seen by the
    // frame after.
    void perform(PressAction action, const std::function<void(bool down)>& press);
    // The first live component of `type` in the running scene, or nullptr with `error` naming what is
    // missing; `descriptor` is left null when no such type is registered.
    engine::Component* target(const std::string& type, const engine::TypeDescriptor** descriptor,
                              std::string& error);
    // As target, for the component holding field `name`; nullptr with `error` also when the type has no
    // such field, which is reported before a missing component.
    engine::Component* fieldTarget(const MemberName& name, const engine::FieldInfo** field,
                                   std::string& error);
    // The component an expect-field reads and how it reads the field; nullptr with `error` when the type,
    // the field, the object or the component on it is missing.
    engine::Component* shownField(const ExpectFieldCommand& c, FieldReader& reader, std::string& error);
    // The current command as written, then `message`.
    std::string failed(const std::string& message) const;

    const InputScript& script_;
    FrameLoop& loop_;
    engine::ScriptedInput input_;
    std::size_t logFrom_;
    ScriptHooks hooks_;
    const ScriptCommand* current_ = nullptr;
    bool quit_ = false;
};

}  // namespace app
