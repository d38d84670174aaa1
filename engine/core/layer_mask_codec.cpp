// Reading layer masks from scene files.
#include "engine/core/layer_mask_codec.hpp"

#include <nlohmann/json.hpp>

namespace engine {

bool FieldCodec<std::uint32_t>::load(const nlohmann::json& j, std::uint32_t& out, FieldContext& ctx) {
    if (j.is_number_unsigned() || j.is_number_integer()) {
        long long value = j.get<long long>();
        if (value < 0 || value > 0xFFFFFFFFll) {
            ctx.fail("a layer mask number must be 0.." + std::to_string(0xFFFFFFFFll) + ", found " +
                     j.dump());
            return false;
        }
        out = static_cast<std::uint32_t>(value);
        return true;
    }
    if (!j.is_array()) {
        ctx.fail("expected a layer mask (a number, or an array of layer names or numbers), found " +
                 j.dump());
        return false;
    }
    std::uint32_t mask = 0;
    for (const auto& entry : j) {
        std::optional<int> layer;
        if (entry.is_string())
            layer = Layers::fromName(entry.get<std::string>());
        else if (entry.is_number_integer() && entry.get<long long>() >= 0 &&
                 entry.get<long long>() < Layers::kCount)
            layer = static_cast<int>(entry.get<long long>());
        if (!layer) {
            ctx.fail("unknown layer " + entry.dump() + " in a layer mask");
            return false;
        }
        mask |= Layers::mask(*layer);
    }
    out = mask;
    return true;
}

std::string FieldCodec<std::uint32_t>::show(std::uint32_t mask) {
    return std::to_string(mask);
}

}  // namespace engine
