// Words of the command line and of input scripts read as numbers: the whole word must be the number, with no
// sign where none is allowed, and nothing is ever thrown.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace app {

// A whole number >= 0 written with digits only.
std::optional<std::int64_t> parseCount(std::string_view text);
std::optional<int> parseInt32(std::string_view text);
std::optional<std::uint64_t> parseUnsigned64(std::string_view text);
// A finite decimal number ("0.5", "-3", "1e-3"); "inf" and "nan" are refused.
std::optional<double> parseFinite(std::string_view text);
// "[1.5, 2, -3]": finite numbers between brackets, separated by commas with any spaces around them.
std::optional<std::vector<double>> parseNumberVector(std::string_view text);

}  // namespace app
