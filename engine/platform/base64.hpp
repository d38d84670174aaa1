// Base64 (the standard alphabet, padded): pictures travel to and from the hosting page as text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string encodeBase64(std::span<const std::uint8_t> bytes);
std::string encodeBase64(std::string_view bytes);

// Strict on purpose: padding required, no whitespace, no other alphabet, and no stray bits after the last
// byte, so a text has one meaning only. Nothing for anything else.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

}  // namespace engine
