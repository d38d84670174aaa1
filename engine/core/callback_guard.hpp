// Runs one engine callback of a component so that a scene-building error (an empty reference, an index past
// a list) or any other failure stops only that callback: it is logged with the component, the callback and
// the field, and the frame goes on.
#pragma once

#include <exception>
#include <string_view>

namespace engine {

class Component;

void reportCallbackFailure(const Component& component, std::string_view callback, std::exception_ptr error);

template <class F>
bool guardedCall(const Component& component, std::string_view callback, F&& f) {
    try {
        f();
        return true;
    } catch (...) {
        reportCallbackFailure(component, callback, std::current_exception());
        return false;
    }
}

}  // namespace engine
