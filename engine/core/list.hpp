// List<T>: the array type of scene-settable fields. Indexing past the end is a scene-building error that the
// engine reports with the field's name, instead of reading stray memory.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/errors.hpp"

namespace engine {

template <class T>
class List {
public:
    List() = default;
    List(std::initializer_list<T> items) : items_(items) {}
    explicit List(std::vector<T> items) : items_(std::move(items)) {}

    T& operator[](std::ptrdiff_t index) { return items_[checked(index)]; }
    const T& operator[](std::ptrdiff_t index) const { return items_[checked(index)]; }

    std::size_t size() const { return items_.size(); }
    int length() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    void push_back(T item) { items_.push_back(std::move(item)); }
    void clear() { items_.clear(); }
    void resize(std::size_t n) { items_.resize(n); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    std::vector<T>& items() { return items_; }
    const std::vector<T>& items() const { return items_; }
    // True when `address` is one of this list's elements; used to name the element that failed.
    bool holds(const void* address, std::size_t* index) const {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (static_cast<const void*>(&items_[i]) == address) {
                *index = i;
                return true;
            }
        }
        return false;
    }

private:
    std::size_t checked(std::ptrdiff_t index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= items_.size())
            throw IndexOutOfRangeError(this, index, items_.size());
        return static_cast<std::size_t>(index);
    }

    std::vector<T> items_;
};

}  // namespace engine
