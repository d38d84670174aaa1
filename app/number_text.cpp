// Exact number parsing over std::from_chars.
#include "app/number_text.hpp"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// Reads text as numbers and gives nullopt for anything it cannot use in full. The parsers all end
// in parseWhole, which accepts a value only if from_chars reports no error and stops exactly at
// the end, so "12x", " 12", "+5" and out-of-range numbers are refused. The wrappers add what
// from_chars would let through: parseCount bars the minus sign, parseFinite bars infinities and
// NaN, and parseNumberVector applies parseFinite to the items of a list.
template <class T>
std::optional<T> parseWhole(std::string_view text) {
    if (text.empty()) return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int64_t> parseCount(std::string_view text) {
    // from_chars reads a minus sign for signed types, so without this test "-0" would pass as 0.
    if (text.empty() || text.front() == '-') return std::nullopt;
    return parseWhole<std::int64_t>(text);
}

std::optional<int> parseInt32(std::string_view text) {
    return parseWhole<std::int32_t>(text);
}

std::optional<std::uint64_t> parseUnsigned64(std::string_view text) {
    return parseWhole<std::uint64_t>(text);
}

std::optional<double> parseFinite(std::string_view text) {
    auto value = parseWhole<double>(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<std::vector<double>> parseNumberVector(std::string_view text) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return std::nullopt;
    std::vector<double> numbers;
    std::string_view rest = text.substr(1, text.size() - 2);
    for (;;) {
        std::size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        std::size_t first = item.find_first_not_of(' ');
        // An item that is empty or all spaces fails the whole list, so "[]" and "[1,]" are
        // refused.
        if (first == std::string_view::npos) return std::nullopt;
        auto number = parseFinite(item.substr(first, item.find_last_not_of(' ') - first + 1));
        if (!number) return std::nullopt;
        numbers.push_back(*number);
        if (comma == std::string_view::npos) return numbers;
        rest = rest.substr(comma + 1);
    }
}

}  // namespace app
