// The 32 object layers and their names. Layer masks are 32-bit sets of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kUI = 5;
    static constexpr LayerMask kEverything = 0xFFFFFFFFu;

    // "" for an unnamed layer.
    static const std::string& name(int layer);
    static void setName(int layer, std::string name);
    static std::optional<int> fromName(std::string_view name);
    static LayerMask mask(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }
    static bool contains(LayerMask mask, int layer) { return (mask & Layers::mask(layer)) != 0; }
};

}  // namespace engine
