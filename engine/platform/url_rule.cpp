// The URL rule shared by every backend, so a headless run refuses exactly what the desktop refuses.
#include "engine/platform/detail/url_rule.hpp"

#include <cctype>

namespace engine {
namespace {

bool isSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// The scheme lower-cased, or "" when the text does not start with one (a relative address).
std::string schemeOf(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == 0 || colon == std::string_view::npos) return {};
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        if (!isSchemeChar(c)) return {};
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

UrlCheck refuse(std::string why) {
    return {false, "refused to open a URL " + why};
}

}  // namespace

UrlCheck checkUrl(std::string_view url) {
    if (url.empty()) return refuse("that is empty");
    const std::string scheme = schemeOf(url);
    if (scheme.empty()) return refuse("without a scheme: only absolute http and https URLs are opened");
    if (scheme != "http" && scheme != "https")
        return refuse("with scheme \"" + scheme + "\": only http and https URLs are opened");

    const std::string_view rest = url.substr(scheme.size() + 1);
    if (!rest.starts_with("//"))
        return refuse("with scheme \"" + scheme + "\" that is not absolute (no \"//\" after the scheme)");
    const std::string_view authority = rest.substr(2);
    if (authority.empty() || authority[0] == '/' || authority[0] == '?' || authority[0] == '#')
        return refuse("with scheme \"" + scheme + "\" and no host");
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F)
            return refuse("with scheme \"" + scheme + "\" that contains a space or a control character");
    }
    return {true, {}};
}

}  // namespace engine
