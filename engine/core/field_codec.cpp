// Reading field values from scene files, with a message that says what was expected and what was found.
#include "engine/core/field_codec.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

// Turns JSON values from a scene file into typed field values, and turns values back into text for
// messages. A load checks the shape of the JSON, reports the first mismatch through
// FieldContext::fail and returns false, or writes its result and returns true. The vector,
// rectangle, colour and Euler readers share loadFloats and fill a local array first, so a failed
// read leaves the caller's field as it was. References are looked up by the loader through
// FieldContext::resolve.
std::string quoteJson(const nlohmann::json& value) {
    // The replace handler puts a substitute character for invalid UTF-8; the default strict
    // handler would throw while an error message is being built.
    return log::excerpt(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string typeLabel(std::type_index type) {
    if (type == typeid(GameObject) || type == typeid(Object)) return "object";
    if (const TypeDescriptor* d = TypeRegistry::instance().find(type)) return d->name();
    return "component";
}

std::string showReferenced(const Object* object) {
    if (!object) return "none";
    if (auto* c = dynamic_cast<const Component*>(object)) {
        // Only a registered type whose descriptor has a field called "text" shows that field; a
        // component without one falls through to the name of the object it sits on.
        if (const TypeDescriptor* d = c->descriptor())
            if (const FieldInfo* text = d->findField("text")) return text->show(*c);
        return c->gameObject().name();
    }
    if (auto* go = dynamic_cast<const GameObject*>(object)) return go->name();
    return "object";
}

namespace detail {

// `out` is scratch space when this returns false: a value that fits long long but misses the range
// may already have been written to it.
bool wholeNumberIn(const nlohmann::json& j, long long lo, long long hi, long long& out) {
    // True for signed and unsigned integers alike, but not for 3.0, which the parser stores as a
    // floating-point number.
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned()) {
        auto u = j.get<unsigned long long>();
        // Compared as unsigned before the cast, since 18446744073709551615 would turn into -1 and
        // could pass for a small value. A negative `hi` is ruled out first because casting it to
        // unsigned would give a huge limit.
        if (hi < 0 || u > static_cast<unsigned long long>(hi)) return false;
        out = static_cast<long long>(u);
        return out >= lo;
    }
    out = j.get<long long>();
    return out >= lo && out <= hi;
}

bool loadNumber(const nlohmann::json& j, double& out, FieldContext& ctx) {
    if (!j.is_number()) {
        ctx.fail("expected a number, found " + quoteJson(j));
        return false;
    }
    out = j.get<double>();
    return true;
}

// `out` needs room for maxCount floats. Entries past the array's own length are not touched, so a
// caller can preset defaults there; on failure the entries before the bad one are already written.
bool loadFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, FieldContext& ctx) {
    // A value that is no array counts as -1, which is below every minimum passed in here, so one
    // test covers both the wrong type and the wrong length.
    int n = j.is_array() ? static_cast<int>(j.size()) : -1;
    if (n < minCount || n > maxCount) {
        std::string want = minCount == maxCount
                               ? std::to_string(minCount)
                               : std::to_string(minCount) + " to " + std::to_string(maxCount);
        ctx.fail("expected an array of " + want + " numbers, found " + quoteJson(j));
        return false;
    }
    for (int i = 0; i < n; ++i) {
        double v;
        if (!loadNumber(j[static_cast<std::size_t>(i)], v, ctx)) return false;
        // Tested after narrowing: 1e39 is finite as a double but becomes infinity as a float,
        // whose largest value is about 3.4e38.
        if (!std::isfinite(static_cast<float>(v))) {
            ctx.fail("number " + quoteJson(j[static_cast<std::size_t>(i)]) + " is too large for a float");
            return false;
        }
        out[i] = static_cast<float>(v);
    }
    return true;
}

std::string showFloat(float value) {
    char buffer[32];
    // %g keeps six significant digits, so 0.1f shows as 0.1 and 1234567 as 1.23457e+06; the
    // longest such text fits well within the buffer.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

bool loadEnum(const nlohmann::json& j, const std::vector<EnumName>& names, long long& out,
              FieldContext& ctx) {
    for (const EnumName& entry : names) {
        // With the same value as both bounds, the range check becomes a test for equality. Names
        // must match exactly, including case, and the first matching entry wins.
        if ((j.is_string() && j.get<std::string>() == entry.name) ||
            (wholeNumberIn(j, entry.value, entry.value, out))) {
            // Needed for a match by name, where wholeNumberIn has not run.
            out = entry.value;
            return true;
        }
    }
    std::string listed;
    for (const EnumName& entry : names) listed += (listed.empty() ? "" : ", ") + std::string(entry.name);
    ctx.fail("expected one of " + listed + ", found " + quoteJson(j));
    return false;
}

// A null `out` has two meanings, told apart by the return value: true for a reference the file
// leaves empty, false for one that could not be resolved.
bool loadRef(const nlohmann::json& j, std::type_index kind, const std::function<bool(Object&)>& accepts,
             Object*& out, FieldContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    out = ctx.resolve(j, accepts, typeLabel(kind));
    // No call to fail here, because resolve has already reported the problem.
    return out != nullptr;
}

bool loadArray(const nlohmann::json& j, const char* expected, FieldContext& ctx,
               const std::function<void(std::size_t count)>& resize,
               const std::function<bool(const nlohmann::json& element, std::size_t index)>& element) {
    if (!j.is_array()) {
        ctx.fail(std::string("expected ") + expected + ", found " + quoteJson(j));
        return false;
    }
    // Runs before the first element is read, so the element callback can index storage that
    // already exists. An empty array resizes to 0 and succeeds.
    resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!element(j[i], i)) return false;
    return true;
}

}  // namespace detail

bool FieldCodec<bool>::load(const nlohmann::json& j, bool& out, FieldContext& ctx) {
    if (!j.is_boolean()) {
        ctx.fail("expected true or false, found " + quoteJson(j));
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool FieldCodec<int>::load(const nlohmann::json& j, int& out, FieldContext& ctx) {
    // Checked apart from the range so that each problem gets its own message: 2.5 is no whole
    // number, while 3000000000 is one but does not fit an int.
    if (!j.is_number_integer()) {
        ctx.fail("expected a whole number, found " + quoteJson(j));
        return false;
    }
    long long v = 0;
    if (!detail::wholeNumberIn(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v)) {
        ctx.fail("number " + quoteJson(j) + " is outside the 32-bit range");
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool FieldCodec<float>::load(const nlohmann::json& j, float& out, FieldContext& ctx) {
    double v;
    if (!detail::loadNumber(j, v, ctx)) return false;
    if (!std::isfinite(static_cast<float>(v))) {
        ctx.fail("number " + quoteJson(j) + " is too large for a float");
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool FieldCodec<std::string>::load(const nlohmann::json& j, std::string& out, FieldContext& ctx) {
    if (!j.is_string()) {
        ctx.fail("expected a string, found " + quoteJson(j));
        return false;
    }
    out = j.get<std::string>();
    return true;
}

bool FieldCodec<Vector2>::load(const nlohmann::json& j, Vector2& out, FieldContext& ctx) {
    float v[2];
    if (!detail::loadFloats(j, v, 2, 2, ctx)) return false;
    out = {v[0], v[1]};
    return true;
}

std::string FieldCodec<Vector2>::show(Vector2 v) {
    return "(" + detail::showFloat(v.x) + ", " + detail::showFloat(v.y) + ")";
}

bool FieldCodec<Vector3>::load(const nlohmann::json& j, Vector3& out, FieldContext& ctx) {
    float v[3];
    if (!detail::loadFloats(j, v, 3, 3, ctx)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

std::string FieldCodec<Vector3>::show(Vector3 v) {
    return "(" + detail::showFloat(v.x) + ", " + detail::showFloat(v.y) + ", " + detail::showFloat(v.z) + ")";
}

bool FieldCodec<Quaternion>::load(const nlohmann::json& j, Quaternion& out, FieldContext& ctx) {
    if (j.is_object()) {
        float q[4];
        const char* keys[] = {"x", "y", "z", "w"};
        for (int i = 0; i < 4; ++i) {
            double v;
            // Checked first because operator[] on a const JSON object must not be given a missing
            // key.
            if (!j.contains(keys[i])) {
                ctx.fail(std::string("quaternion lacks \"") + keys[i] + "\"");
                return false;
            }
            if (!detail::loadNumber(j[keys[i]], v, ctx)) return false;
            q[i] = static_cast<float>(v);
        }
        // Normalised because the four numbers in the file need not form a unit quaternion.
        out = Quaternion(q[0], q[1], q[2], q[3]).normalized();
        return true;
    }
    float e[3];
    if (!detail::loadFloats(j, e, 3, 3, ctx)) return false;
    out = Quaternion::euler(e[0], e[1], e[2]);
    return true;
}

// Shows Euler angles whichever form the file used, so a quaternion written with x, y, z and w is
// also reported as three angles.
std::string FieldCodec<Quaternion>::show(Quaternion q) {
    return FieldCodec<Vector3>::show(q.eulerAngles());
}

bool FieldCodec<Color>::load(const nlohmann::json& j, Color& out, FieldContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Alpha starts at 255, so the six-digit form gives an opaque colour.
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The digit check has to come before sscanf, whose %2x would also accept leading spaces or
        // a sign.
        bool ok = s.size() >= 7 && s[0] == '#' &&
                  s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        // "#ff8000" has 7 characters and gives r 255, g 128, b 0. A string of 8 characters can
        // pass the digit check but matches neither form and is refused.
        if (ok && s.size() == 7)
            ok = std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3;
        else if (ok && s.size() == 9)
            ok = std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4;
        else
            ok = false;
        if (!ok) {
            ctx.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + quoteJson(j));
            return false;
        }
        out = Color::fromBytes(static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                               static_cast<unsigned char>(b), static_cast<unsigned char>(a));
        return true;
    }
    // The preset alpha of 1 survives when the array has only three numbers, since loadFloats
    // leaves the fourth entry alone.
    float c[4] = {0, 0, 0, 1};
    if (!detail::loadFloats(j, c, 3, 4, ctx)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

std::string FieldCodec<Color>::show(Color c) {
    return "(" + detail::showFloat(c.r) + ", " + detail::showFloat(c.g) + ", " + detail::showFloat(c.b) +
           ", " + detail::showFloat(c.a) + ")";
}

bool FieldCodec<Rect>::load(const nlohmann::json& j, Rect& out, FieldContext& ctx) {
    float v[4];
    if (!detail::loadFloats(j, v, 4, 4, ctx)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

std::string FieldCodec<Rect>::show(const Rect& r) {
    return "(" + detail::showFloat(r.x) + ", " + detail::showFloat(r.y) + ", " + detail::showFloat(r.width) +
           ", " + detail::showFloat(r.height) + ")";
}

}  // namespace engine
