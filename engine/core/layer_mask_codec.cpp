// Reading layer masks from scene files.
#include "engine/core/layer_mask_codec.hpp"

#include <nlohmann/json.hpp>

namespace engine {

// Turns one JSON value into a 32-bit mask, either straight from a whole number or by OR-ing one
// bit per array entry, with names looked up through Layers. A failure is reported through ctx and
// returns false, leaving out untouched.
bool FieldCodec<std::uint32_t>::load(const nlohmann::json& j, std::uint32_t& out, FieldContext& ctx) {
    if (j.is_number_integer()) {
        long long value = 0;
        if (!detail::wholeNumberIn(j, 0, 0xFFFFFFFFll, value)) {
            ctx.fail("a layer mask number must be 0.." + std::to_string(0xFFFFFFFFll) + ", found " +
                     quoteJson(j));
            return false;
        }
        out = static_cast<std::uint32_t>(value);
        return true;
    }
    if (!j.is_array()) {
        ctx.fail("expected a layer mask (a number, or an array of layer names or numbers), found " +
                 quoteJson(j));
        return false;
    }
    std::uint32_t mask = 0;
    for (const auto& entry : j) {
        std::optional<int> layer;
        if (entry.is_string())
            layer = Layers::fromName(entry.get<std::string>());
        else if (long long n = 0; detail::wholeNumberIn(entry, 0, Layers::kCount - 1, n))
            layer = static_cast<int>(n);
        if (!layer) {
            ctx.fail("unknown layer " + quoteJson(entry) + " in a layer mask");
            return false;
        }
        // Layer 0 adds 1 and layer 5 adds 32, so [0, 5, 5] loads as 33: a repeated entry changes
        // nothing, and an empty array gives 0.
        mask |= Layers::mask(*layer);
    }
    out = mask;
    return true;
}

std::string FieldCodec<std::uint32_t>::show(std::uint32_t mask) {
    return std::to_string(mask);
}

}  // namespace engine
