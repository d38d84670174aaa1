// The URL rule shared by every backend, so a headless run refuses exactly what the desktop refuses.
#include "engine/platform/detail/url_rule.hpp"

#include <cctype>
#include <string>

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

// C0, space, DEL, C1 and the invisible format characters (bidirectional overrides, zero-width marks, the
// byte-order mark, the soft hyphen) that can make one address look like another.
bool hasControlOrFormatCharacter(std::string_view url) {
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto a = static_cast<unsigned char>(url[i]);
        const auto b = i + 1 < url.size() ? static_cast<unsigned char>(url[i + 1]) : 0u;
        const auto c = i + 2 < url.size() ? static_cast<unsigned char>(url[i + 2]) : 0u;
        if (a <= 0x20 || a == 0x7F) return true;
        if (a == 0xC2 && (b < 0xA0 || b == 0xAD)) return true;
        if (a == 0xD8 && b == 0x9C) return true;
        if (a == 0xE1 && b == 0xA0 && c == 0x8E) return true;
        if (a == 0xE2 && b == 0x80 && ((c >= 0x8B && c <= 0x8F) || (c >= 0xA8 && c <= 0xAE))) return true;
        if (a == 0xE2 && b == 0x81 && c >= 0xA0 && c <= 0xAF) return true;
        if (a == 0xEF && b == 0xBB && c == 0xBF) return true;
    }
    return false;
}

bool isHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// A registered name: letters, digits, hyphens and non-ASCII, in labels split by single dots (one trailing
// dot allowed).
bool isHostName(std::string_view host) {
    if (host.empty() || host.front() == '.' || host.find("..") != std::string_view::npos) return false;
    for (char c : host)
        if (!isHostChar(c)) return false;
    return true;
}

bool isIpv6Literal(std::string_view inside) {
    if (inside.empty()) return false;
    for (char c : inside)
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    return inside.find(':') != std::string_view::npos;
}

bool isPort(std::string_view port) {
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return std::stoi(std::string(port)) <= 65535;
}

// Userinfo, host and port of the authority: "" when it names a real host, else what is wrong.
std::string authorityProblem(std::string_view authority) {
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    std::string_view host = authority;
    std::string_view port;
    bool hasPort = false;
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos || !isIpv6Literal(authority.substr(1, close - 1)))
            return "an unclosed or malformed IPv6 address";
        host = authority.substr(0, close + 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && !after.starts_with(':')) return "text after the IPv6 address";
        hasPort = !after.empty();
        port = hasPort ? after.substr(1) : after;
    } else {
        const auto colon = authority.find(':');
        host = authority.substr(0, colon);
        hasPort = colon != std::string_view::npos;
        if (hasPort) port = authority.substr(colon + 1);
        if (host.empty()) return "no host";
        if (!isHostName(host)) return "a host that is not a name";
    }
    if (hasPort && !isPort(port)) return "a port that is not a number 0..65535";
    return "";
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
    if (hasControlOrFormatCharacter(url))
        return refuse("with scheme \"" + scheme +
                      "\" that contains a space, a control or a format character");
    const std::string_view afterSlashes = rest.substr(2);
    const std::string_view authority = afterSlashes.substr(0, afterSlashes.find_first_of("/?#"));
    if (std::string problem = authorityProblem(authority); !problem.empty())
        return refuse("with scheme \"" + scheme + "\" and " + problem);
    return {true, {}};
}

}  // namespace engine
