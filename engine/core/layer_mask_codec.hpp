// Scene files give a layer mask as a number (the 32 layer bits) or as an array of layer names or numbers.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/field_codec.hpp"
#include "engine/core/layers.hpp"

namespace engine {

template <>
struct FieldCodec<std::uint32_t> : PlainCodec<std::uint32_t> {
    static bool load(const nlohmann::json& j, std::uint32_t& out, FieldContext& ctx);
    static std::string show(std::uint32_t mask);
};

}  // namespace engine
