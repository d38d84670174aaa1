// Scene-building errors: a component reached through a reference the scene left empty, or indexed past an
// array the scene made too short. They are thrown by handles and lists and caught by the engine at the
// callback boundary, which logs them and goes on with the frame; game code never throws or catches them.
#pragma once

#include <cstddef>
#include <stdexcept>

namespace engine {

class SceneBuildingError : public std::runtime_error {
public:
    SceneBuildingError(const char* what, const void* holder) : std::runtime_error(what), holder_(holder) {}
    // Address of the handle or list that failed, so the engine can name the field that holds it.
    const void* holder() const { return holder_; }

private:
    const void* holder_;
};

class NullReferenceError : public SceneBuildingError {
public:
    explicit NullReferenceError(const void* ref)
        : SceneBuildingError("reference is empty or destroyed", ref) {}
};

class IndexOutOfRangeError : public SceneBuildingError {
public:
    IndexOutOfRangeError(const void* list, std::ptrdiff_t index, std::size_t size)
        : SceneBuildingError("index past the end of the list", list), index_(index), size_(size) {}
    std::ptrdiff_t index() const { return index_; }
    std::size_t size() const { return size_; }

private:
    std::ptrdiff_t index_;
    std::size_t size_;
};

}  // namespace engine
