// Running input-script commands. Frames are only ever stepped through the frame loop, and a command that
// needs a frame the loop refuses ends the script as stopped, not failed.
#include "app/script_runner.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/field_reader.hpp"
#include "app/number_text.hpp"
#include "app/scene_query.hpp"
#include "engine/core/callback_guard.hpp"
#include "engine/core/log.hpp"
#include "engine/store/settings_store.hpp"

namespace app {
namespace {

// Carries out a parsed script in order. run() hands a command's action to the execute overload for
// its type; an empty string back means success, other text is the failure message. Commands that
// need time step the loop and break off when it refuses, leaving run() to notice through
// loop_.stopped(). Components are looked up in the current scene when the command runs, so scene
// changes between commands are respected. Three members carry state from command to command:
// current_, which failed() reads, logFrom_, which a successful log check moves forward, and quit_.
std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

constexpr double kTolerance = 1e-4;

// Within `within` when one is given, else within 1e-4 absolute or relative.
bool numbersMatch(double a, double b, std::optional<double> within) {
    double difference = std::fabs(a - b);
    if (within) return difference <= *within;
    // The absolute test serves values near zero, the relative one large values: 20000 and 20001
    // differ by 1, but the relative limit is about 2, so they match.
    return difference <= kTolerance || difference <= kTolerance * std::max(std::fabs(a), std::fabs(b));
}

// Numbers compare by value, everything else (booleans, strings, labels' texts) by the shown text.
bool valuesMatch(const std::string& expected, const std::string& shown, std::optional<double> within) {
    // "1" and "1.0" match as numbers. If just one side is a number, the texts are compared, so "1"
    // does not match "true".
    auto a = parseFinite(expected);
    auto b = parseFinite(shown);
    if (a && b) return numbersMatch(*a, *b, within);
    return expected == shown;
}

std::string within(const ExpectFieldCommand& c) {
    if (!c.within) return "";
    // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
    std::ostringstream text;
    text << " within " << *c.within;
    return text.str();
}

// How a value reads in a message: numbers and booleans bare, text in quotes so an empty one is visible.
std::string showValue(const std::string& value) {
    if (parseFinite(value) || value == "true" || value == "false") return value;
    return inQuotes(value);
}

// Reads the written argument as the kind the method declares, so the same "5" becomes an int, a
// float or a string. A missing argument, a surplus one or one that does not parse gives nullopt
// with `error` set.
std::optional<engine::MethodArg> methodArgument(const engine::MethodInfo& method,
                                                const std::optional<std::string>& text, std::string& error) {
    engine::MethodArg arg;
    arg.kind = method.arg;
    if (method.arg == engine::ArgKind::None) {
        if (text) {
            error = method.name + " takes no argument";
            return std::nullopt;
        }
        return arg;
    }
    if (!text) {
        error = method.name + " takes " + engine::argKindName(method.arg) + " argument";
        return std::nullopt;
    }
    switch (method.arg) {
        case engine::ArgKind::Int:
            if (auto i = parseInt32(*text)) {
                arg.i = *i;
                return arg;
            }
            break;
        case engine::ArgKind::Float:
            // A finite double can still be too large for a float: 1e39 would turn into infinity,
            // so the converted value is checked as well.
            if (auto f = parseFinite(*text); f && std::isfinite(static_cast<float>(*f))) {
                arg.f = static_cast<float>(*f);
                return arg;
            }
            break;
        case engine::ArgKind::Bool:
            if (*text == "true" || *text == "false") {
                arg.b = *text == "true";
                return arg;
            }
            break;
        case engine::ArgKind::String:
            arg.s = *text;
            return arg;
        case engine::ArgKind::None:
            break;
    }
    // Reached through the breaks above, when the text does not read as the declared kind.
    error = method.name + " takes " + engine::argKindName(method.arg) + " argument, not " + inQuotes(*text);
    return std::nullopt;
}

}  // namespace

ScriptRunner::ScriptRunner(const InputScript& script, FrameLoop& loop, engine::InputState& input,
                           std::size_t logFrom, ScriptHooks hooks)
    : script_(script), loop_(loop), input_(input), logFrom_(logFrom), hooks_(std::move(hooks)) {}

ScriptResult ScriptRunner::run() {
    for (const ScriptCommand& command : script_.commands) {
        // Set before the command executes, because failed() takes the command's text from it.
        current_ = &command;
        std::string failure =
            std::visit([this](const auto& action) { return execute(action); }, command.action);
        // A failure is looked at before a stop, so a command that fails while the loop is stopping
        // still reports its failure.
        if (!failure.empty())
            return {ScriptOutcome::Failed, command.line,
                    script_.file + ":" + std::to_string(command.line) + ": " + failure};
        // Commands return an empty string when a frame is refused, so this test is what keeps the
        // rest of the script from running.
        if (loop_.stopped()) return {ScriptOutcome::Stopped, command.line, ""};
        if (quit_) return {ScriptOutcome::Quit, command.line, ""};
    }
    return {};
}

// Puts the command's text before the message; run() adds file and line in front of that, giving
// "FILE:LINE: COMMAND: message".
std::string ScriptRunner::failed(const std::string& message) const {
    return current_->text + ": " + message;
}

void ScriptRunner::perform(PressAction action, const std::function<void(bool down)>& press) {
    if (action != PressAction::Tap) return press(action == PressAction::Down);
    press(true);
    // The frame between the two lets the game see the key or button held. The release is sent
    // after that frame, so the game meets it on the next frame, which a later command must step.
    // If the frame is refused, no release is sent.
    if (loop_.step()) press(false);
}

// Fills `descriptor` even when no live component is found, so callers can tell an unknown type
// from a type with nothing live in the scene.
engine::Component* ScriptRunner::target(const std::string& type, const engine::TypeDescriptor** descriptor,
                                        std::string& error) {
    *descriptor = engine::TypeRegistry::instance().find(type);
    if (!*descriptor) {
        error = "no component type " + inQuotes(type) + " is registered";
        return nullptr;
    }
    engine::Scene& scene = loop_.runtime().scene();
    engine::Component* component = firstLiveComponent(scene, **descriptor);
    if (!component) error = "no live " + type + " in scene " + inQuotes(scene.name());
    return component;
}

engine::Component* ScriptRunner::fieldTarget(const MemberName& name, const engine::FieldInfo** field,
                                             std::string& error) {
    const engine::TypeDescriptor* type = nullptr;
    engine::Component* component = target(name.type, &type, error);
    *field = type ? type->findField(name.member) : nullptr;
    // This replaces an error about a missing component, so a misspelt field is reported as such
    // even when nothing of the type is live.
    if (type && !*field) {
        error = name.type + " has no field " + inQuotes(name.member);
        return nullptr;
    }
    return component;
}

std::string ScriptRunner::execute(const WaitCommand& c) {
    const engine::Clock& clock = loop_.runtime().clock();
    // A clock without a fixed step is treated as running at 60 frames a second.
    double stepLength = clock.fixedStep > 0 ? clock.fixedStep : 1.0 / 60.0;
    // Half a step of tolerance, as Runtime::advance has: "wait 1" at 1/60 s is exactly 60 frames.
    double end = clock.unscaledTime + c.seconds - stepLength * 0.5;
    // With a step of 0.02, "wait 0.1" sets the end 0.09 ahead: four frames reach 0.08, and the
    // fifth passes it. "wait 0" puts the end before the present time and steps no frame.
    while (clock.unscaledTime < end)
        if (!loop_.step()) break;
    return "";
}

std::string ScriptRunner::execute(const FramesCommand& c) {
    for (std::int64_t i = 0; i < c.count; ++i)
        if (!loop_.step()) break;
    return "";
}

std::string ScriptRunner::execute(const KeyCommand& c) {
    perform(c.action, [&](bool down) { input_.key(c.key, down); });
    return "";
}

std::string ScriptRunner::execute(const MouseMoveCommand& c) {
    input_.mouseMoveTopLeft(c.position.x, c.position.y);
    return "";
}

std::string ScriptRunner::execute(const MouseButtonCommand& c) {
    // The move comes first so that the press lands at the given position; without one, the pointer
    // stays where it was.
    if (c.position) input_.mouseMoveTopLeft(c.position->x, c.position->y);
    perform(c.action, [&](bool down) { input_.mouseButton(c.button, down); });
    return "";
}

std::string ScriptRunner::execute(const ScrollCommand& c) {
    input_.scroll(c.amount);
    return "";
}

std::string ScriptRunner::execute(const TouchCommand& c) {
    // Steps no frame, as with moves, scrolling and typed text: the game gets to react when a later
    // command steps the loop.
    input_.touch(c.finger, c.position.x, c.position.y, c.phase);
    return "";
}

std::string ScriptRunner::execute(const TypeCommand& c) {
    input_.text(c.text);
    return "";
}

std::string ScriptRunner::execute(const PressCommand& c) {
    // The hook is optional, and an empty one must be caught here, before the call.
    if (!hooks_.press) return "press: not available in this build";
    std::string failure = hooks_.press(c, loop_, input_);
    return failure.empty() ? "" : failed(failure);
}

std::string ScriptRunner::execute(const CallCommand& c) {
    std::string error;
    const engine::TypeDescriptor* type = nullptr;
    engine::Component* component = target(c.method.type, &type, error);
    // The checks go type, method, component, so a misspelt method is reported even when no
    // component is live; target's message about the component waits in `error` until its turn.
    if (!type) return failed(error);
    const engine::MethodInfo* method = type->findMethod(c.method.member);
    if (!method) return failed(c.method.type + " has no registered method " + inQuotes(c.method.member));
    if (!component) return failed(error);
    auto arg = methodArgument(*method, c.argument, error);
    if (!arg) return failed(error);
    // A scene-building error inside the method is logged by the guard; the script treats it as a failure,
    // since a scripted run exists to catch exactly that.
    if (!engine::guardedCall(*component, method->name, [&] { method->call(*component, *arg); }))
        return failed(c.method.type + "." + method->name + " stopped with an error (see the log)");
    return "";
}

std::string ScriptRunner::execute(const SetStoreCommand& c) {
    if (!engine::SettingsStore::current().setInt(c.key, c.value))
        return failed("the settings store refused the write (see the log)");
    return "";
}

std::string ScriptRunner::execute(const ExpectStoreCommand& c) {
    int found = engine::SettingsStore::current().getInt(c.key);
    if (found == c.value) return "";
    return failed("expected " + std::to_string(c.value) + ", found " + std::to_string(found));
}

std::string ScriptRunner::execute(const ExpectLogCommand& c) {
    std::size_t after = 0;
    if (engine::log::containsSince(logFrom_, c.text, &after)) {
        // The next search begins after this match, so expected lines must be listed in the order
        // they are logged, and one line cannot satisfy two expect-log commands. A failed search
        // leaves the position alone.
        logFrom_ = after;
        return "";
    }
    return failed("expected a log line containing " + inQuotes(c.text) +
                  " since the previous expect-log, found none");
}

std::string ScriptRunner::execute(const ExpectActiveCommand& c) {
    std::string error;
    const engine::FieldInfo* field = nullptr;
    engine::Component* component = fieldTarget(c.field, &field, error);
    if (!component) return failed(error);
    engine::Object* held = field->object(*component);
    auto* object = dynamic_cast<engine::GameObject*>(held);
    // The field may hold a game object or a component; for a component, the object it sits on is
    // the one tested. An empty field leaves `object` null through both casts.
    if (auto* heldComponent = dynamic_cast<engine::Component*>(held)) object = &heldComponent->gameObject();
    std::string expected = c.active ? "true" : "false";
    if (!object)
        return failed("expected " + expected +
                      ", found no object (the field is empty, its object "
                      "was destroyed, or it holds no reference)");
    // The state in the hierarchy counts, so an object that is itself switched on reads as inactive
    // under an inactive parent.
    if (object->activeInHierarchy() == c.active) return "";
    return failed("expected " + expected + ", found " + (c.active ? "false" : "true"));
}

// Finds the component and fills `reader` with the way to show its field. The type and field are
// checked before the scene is searched, so spelling mistakes are reported first. On nullptr,
// `error` holds the reason.
engine::Component* ScriptRunner::shownField(const ExpectFieldCommand& c, FieldReader& reader,
                                            std::string& error) {
    const engine::TypeDescriptor* type = engine::TypeRegistry::instance().find(c.field.type);
    if (!type) {
        error = "no component type " + inQuotes(c.field.type) + " is registered";
        return nullptr;
    }
    reader = fieldReader(*type, c.field.member);
    if (!reader) {
        error = c.field.type + " has no field " + inQuotes(c.field.member);
        return nullptr;
    }
    // Without a path, the component must be on an active object; with one, the object may be
    // inactive.
    if (!c.object) return target(c.field.type, &type, error);
    engine::GameObject* object = objectAtPath(loop_.runtime().scene(), *c.object, error);
    if (!object) return nullptr;
    engine::Component* component = componentOn(*object, *type);
    if (!component) error = inQuotes(object->path()) + " has no " + c.field.type;
    return component;
}

std::string ScriptRunner::execute(const ExpectFieldCommand& c) {
    std::string error;
    FieldReader reader;
    engine::Component* component = shownField(c, reader, error);
    if (!component) return failed(error);
    std::string shown = reader(*component);
    if (!c.vector) {
        if (valuesMatch(c.expected, shown, c.within)) return "";
        return failed("expected " + showValue(c.expected) + within(c) + ", found " + showValue(shown));
    }
    // Vectors show as "(x, y, z)", lists as "[x, y]".
    std::string bracketed = shown;
    // Rewrites "(1, 2, 3)" as "[1, 2, 3]", so one parser reads both forms.
    if (bracketed.size() >= 2 && bracketed.front() == '(' && bracketed.back() == ')')
        bracketed = "[" + bracketed.substr(1, bracketed.size() - 2) + "]";
    auto found = parseNumberVector(bracketed);
    // The sizes must be compared first: std::equal is given no end for the second range and would
    // read past a shorter expected vector.
    if (found && found->size() == c.vector->size() &&
        std::equal(found->begin(), found->end(), c.vector->begin(),
                   [&](double a, double b) { return numbersMatch(a, b, c.within); }))
        return "";
    // A value that is no list of numbers is shown as the reader gave it, so the message tells what
    // the field really holds.
    return failed("expected " + c.expected + within(c) + ", found " + (found ? bracketed : showValue(shown)));
}

std::string ScriptRunner::execute(const ScreenshotCommand& c) {
    if (!hooks_.screenshot) return "screenshot: not available in this build";
    std::string failure = hooks_.screenshot(c);
    return failure.empty() ? "" : failed(failure);
}

std::string ScriptRunner::execute(const QuitCommand&) {
    // Only sets the flag; run() ends the script once this command has returned.
    quit_ = true;
    return "";
}

}  // namespace app
