// How scene files name sounds: "Name" is assets/sounds/Name.wav or .ogg, shared; null leaves no clip.
#pragma once

#include <memory>
#include <string>

#include "engine/core/field_codec.hpp"

namespace engine {

class AudioClip;

template <>
struct FieldCodec<std::shared_ptr<AudioClip>> : PlainCodec<std::shared_ptr<AudioClip>> {
    static bool load(const nlohmann::json& j, std::shared_ptr<AudioClip>& out, FieldContext& ctx);
    static std::string show(const std::shared_ptr<AudioClip>& clip);
};

}  // namespace engine
