// Names the field behind a scene-building error by finding which declared field holds the failing handle.
#include "engine/core/callback_guard.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

// Turns the exception caught by guardedCall() into one log line. Rethrowing it here lets the
// handlers sort it by type without making the guard template depend on the error classes.
void reportCallbackFailure(const Component& component, std::string_view callback, std::exception_ptr error) {
    std::string where = std::string(component.typeName()) + "." + std::string(callback) + " on \"" +
                        component.gameObject().path() + "\"";
    try {
        std::rethrow_exception(error);
    } catch (const IndexOutOfRangeError& e) {
        // This general wording stays when the type is not registered or no declared field matches
        // the holder. With a match, the line reads like: index 5 is past the end of "items"
        // (length 3).
        std::string field = "a list";
        if (const TypeDescriptor* d = component.descriptor())
            if (auto name = d->fieldAt(component, e.holder())) field = "\"" + *name + "\"";
        log::error("scene-building error in " + where + ": index " + std::to_string(e.index()) +
                   " is past the end of " + field + " (length " + std::to_string(e.size()) + ")");
    } catch (const NullReferenceError& e) {
        std::string field = "a reference";
        if (const TypeDescriptor* d = component.descriptor())
            if (auto name = d->fieldAt(component, e.holder())) field = "\"" + *name + "\"";
        log::error("scene-building error in " + where + ": " + field + " is empty or destroyed");
    } catch (const std::exception& e) {
        log::error("error in " + where + ": " + e.what());
    } catch (...) {
        // Something thrown that is not a std::exception carries no text to print.
        log::error("error in " + where + ": unknown failure");
    }
}

}  // namespace engine
