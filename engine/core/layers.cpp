// Layer names: the engine's built-in ones, plus any a scene declares.
#include "engine/core/layers.hpp"

#include <array>

namespace engine {
namespace {

// Keeps one table of 32 names for the whole process, built on first use and shared by name,
// setName and fromName. A layer without a name holds an empty string, as layer 3 does at the
// start.
std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> table = [] {
        std::array<std::string, Layers::kCount> t;
        t[0] = "Default";
        t[1] = "TransparentFX";
        t[2] = "Ignore Raycast";
        t[4] = "Water";
        t[5] = "UI";
        return t;
    }();
    return table;
}

}  // namespace

const std::string& Layers::name(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kCount ? names()[static_cast<std::size_t>(layer)] : none;
}

void Layers::setName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) names()[static_cast<std::size_t>(layer)] = std::move(name);
}

std::optional<int> Layers::fromName(std::string_view name) {
    // The lowest layer wins when two share a name. An empty name matches nothing, so it cannot
    // pick an unnamed layer.
    for (int i = 0; i < kCount; ++i)
        if (!name.empty() && names()[static_cast<std::size_t>(i)] == name) return i;
    return std::nullopt;
}

}  // namespace engine
