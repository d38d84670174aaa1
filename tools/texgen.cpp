// texgen: draws the menu's pictures (traffic signs, the menu backdrop, the car badge and the rounded
// shapes the UI tints) as RGBA PNG files into the folder it is given. Every picture is plain geometry,
// anti-aliased by supersampling, so each build writes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

constexpr double kPi = std::numbers::pi;

// Channels run from 0 to 1 and colour is kept apart from alpha, not multiplied by it. Alpha
// defaults to 1, so the three-value colours below are opaque and a clear colour has to spell out
// its fourth value.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

constexpr Rgba kWhite{1, 1, 1};
constexpr Rgba kBlack{0.08, 0.08, 0.09};
constexpr Rgba kRed{0.80, 0.07, 0.10};
constexpr Rgba kBlue{0.05, 0.30, 0.66};
constexpr Rgba kYellow{0.99, 0.78, 0.05};
constexpr Rgba kGreen{0.10, 0.65, 0.25};

// A point of the picture in 0..1 each way, y growing downwards.
using Shape = std::function<bool(double x, double y)>;

// A list of layers is painted in order, and a later layer replaces what lies under it instead of
// blending with it. The order in each list therefore decides what stays visible.
struct Layer {
    Shape shape;
    Rgba colour;
};

// Comparing squares spares a square root. The radius is in picture units, so the outline is truly
// round only where width and height are equal.
Shape circle(double cx, double cy, double r) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Shape ring(double cx, double cy, double inner, double outer) {
    return [=](double x, double y) {
        double d = std::hypot(x - cx, y - cy);
        return d >= inner && d <= outer;
    };
}

Shape rect(double x0, double y0, double x1, double y1) {
    return [=](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

Shape roundRect(double x0, double y0, double x1, double y1, double r) {
    return [=](double x, double y) {
        // qx and qy tell how far the point lies beyond the rectangle shrunk by r on each side, and
        // are 0 within it. Along a straight edge one of them is 0, so only the corners get cut.
        // With x0 = y0 = 0.03 and r = 0.10, the point (0.05, 0.05) gives 0.08 twice, and 0.0128
        // exceeds 0.01, so it is outside.
        double qx = std::max({x0 + r - x, 0.0, x - (x1 - r)});
        double qy = std::max({y0 + r - y, 0.0, y - (y1 - r)});
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 && qx * qx + qy * qy <= r * r;
    };
}

// A stroke from (x0, y0) to (x1, y1) with round ends.
Shape segment(double x0, double y0, double x1, double y1, double halfWidth) {
    return [=](double x, double y) {
        double dx = x1 - x0, dy = y1 - y0;
        // t is the place along the stroke nearest to the point. Clamping it to 0..1 makes the end
        // points the nearest places beyond the ends, which rounds them. The two ends must differ,
        // or this divides zero by zero.
        double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= halfWidth;
    };
}

using Points = std::vector<std::pair<double, double>>;

// Even-odd test: each edge crossed by a ray going right from the point flips the answer, so
// concave outlines such as the star work too. The closing edge from last corner to first is
// implied, as j starts at the last one.
Shape polygon(Points points) {
    return [points = std::move(points)](double x, double y) {
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            auto [xi, yi] = points[i];
            auto [xj, yj] = points[j];
            // Counting an end as above only when strictly greater makes a corner shared by two
            // edges count consistently. It also skips level edges, so yj - yi is never zero in the
            // division.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
        }
        return inside;
    };
}

// `sides` corners on a circle of radius r, the first at angle `start` (radians, 0 pointing right).
Points regular(double cx, double cy, double r, int sides, double start) {
    Points p;
    for (int i = 0; i < sides; ++i) {
        // As y grows downwards, rising angles run clockwise on the picture: -kPi / 2 puts the
        // first corner at the top, kPi / 2 at the bottom.
        double a = start + 2 * kPi * i / sides;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

// An arrow from its tail (x0, y0) to its tip (x1, y1).
std::vector<Layer> arrow(double x0, double y0, double x1, double y1, double width, Rgba colour) {
    // Tail and tip must differ, because the direction is divided by this length.
    double len = std::hypot(x1 - x0, y1 - y0);
    double ux = (x1 - x0) / len, uy = (y1 - y0) / len;
    // The shaft stops where the head begins, so its round end is hidden under the head and the tip
    // stays sharp. A width of 0.10 gives a head 0.24 long that reaches 0.18 to either side. An
    // arrow should be longer than its head, or the shaft would run backwards.
    double head = width * 2.4;
    double bx = x1 - ux * head, by = y1 - uy * head;
    return {{segment(x0, y0, bx, by, width / 2), colour},
            {polygon({{x1, y1},
                      {bx - uy * head * 0.75, by + ux * head * 0.75},
                      {bx + uy * head * 0.75, by - ux * head * 0.75}}),
             colour}};
}

// A walking figure: head, body, arms and legs, centred on (cx, cy) and `h` tall.
std::vector<Layer> walker(double cx, double cy, double h, Rgba colour) {
    // All offsets are multiples of a tenth of the height, so the figure scales as a whole. The
    // head's top is 5 s above cy and the feet, with their round ends, reach 5.15 s below it.
    double s = h / 10, w = s * 0.55;
    return {{circle(cx + s * 0.4, cy - s * 4, s * 1.0), colour},
            {segment(cx + s * 0.2, cy - s * 2.6, cx - s * 0.2, cy + s * 1.2, w * 1.3), colour},
            {segment(cx + s * 0.1, cy - s * 2.0, cx + s * 1.8, cy - s * 0.2, w), colour},
            {segment(cx + s * 0.1, cy - s * 2.0, cx - s * 1.6, cy - s * 0.4, w), colour},
            {segment(cx - s * 0.2, cy + s * 1.2, cx + s * 1.6, cy + s * 4.6, w), colour},
            {segment(cx - s * 0.2, cy + s * 1.2, cx - s * 1.8, cy + s * 4.6, w), colour}};
}

// The brace initialisers below fill these members by position, so reordering them or adding one in
// the middle breaks those lists.
struct Picture {
    std::string name;
    int width = 128, height = 128;
    std::vector<Layer> layers;
    // For backdrops: the colour under the layers at a point; transparent when not given.
    std::function<Rgba(double x, double y)> ground;
};

// Appending puts the new layers on top of those already in the list.
void add(std::vector<Layer>& to, const std::vector<Layer>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Signs ---------------------------------------------------------------------------------------------

std::vector<Layer> roundSign(Rgba border, Rgba inside) {
    return {{circle(0.5, 0.5, 0.48), border}, {circle(0.5, 0.5, 0.39), inside}};
}

std::vector<Layer> blueDisc() {
    return {{circle(0.5, 0.5, 0.48), kWhite}, {circle(0.5, 0.5, 0.45), kBlue}};
}

std::vector<Layer> warningSign() {
    // The centre sits below the middle because a triangle reaches r up but only r / 2 down: the
    // red one spans y from 0.60 - 0.52 = 0.08 to 0.60 + 0.26 = 0.86.
    return {{polygon(regular(0.5, 0.60, 0.52, 3, -kPi / 2)), kRed},
            {polygon(regular(0.5, 0.60, 0.36, 3, -kPi / 2)), kWhite}};
}

std::vector<Layer> blueSquare() {
    return {{roundRect(0.03, 0.03, 0.97, 0.97, 0.10), kWhite},
            {roundRect(0.07, 0.07, 0.93, 0.93, 0.07), kBlue}};
}

std::vector<Picture> signs() {
    std::vector<Picture> out;
    auto sign = [&](std::string name, std::vector<Layer> layers) {
        // The empty last member means no ground, so whatever the layers leave uncovered stays
        // transparent.
        out.push_back({std::move(name), 128, 128, std::move(layers), {}});
    };

    // Must-follow signs.
    sign("SignStop", {{polygon(regular(0.5, 0.5, 0.49, 8, kPi / 8)), kWhite},
                      {polygon(regular(0.5, 0.5, 0.44, 8, kPi / 8)), kRed}});
    // Point down, so the centre moves up: the flat edge is at 0.38 - 0.26 = 0.12 and the tip at
    // 0.90.
    sign("SignGiveWay", {{polygon(regular(0.5, 0.38, 0.52, 3, kPi / 2)), kRed},
                         {polygon(regular(0.5, 0.38, 0.34, 3, kPi / 2)), kWhite}});
    sign("SignNoEntry", {{circle(0.5, 0.5, 0.48), kRed}, {rect(0.18, 0.42, 0.82, 0.58), kWhite}});
    sign("SignSpeedLimit", roundSign(kRed, kWhite));
    {
        auto l = roundSign(kRed, kBlue);
        // The ends lie 0.28 * sqrt(2), about 0.396, from the centre, just past the inner disc's
        // 0.39, so the bar runs into the border without sticking out of the sign.
        l.push_back({segment(0.22, 0.22, 0.78, 0.78, 0.05), kRed});
        sign("SignNoParking", l);
    }
    {
        auto l = roundSign(kRed, kWhite);
        // A horn: a mouthpiece and a flared bell, crossed out.
        l.push_back({rect(0.26, 0.44, 0.44, 0.56), kBlack});
        l.push_back({polygon({{0.42, 0.46}, {0.70, 0.32}, {0.70, 0.68}, {0.42, 0.54}}), kBlack});
        // Added after the horn so that the bar crosses over it.
        l.push_back({segment(0.22, 0.22, 0.78, 0.78, 0.05), kRed});
        sign("SignNoHorn", l);
    }
    {
        auto l = blueDisc();
        add(l, arrow(0.62, 0.28, 0.38, 0.70, 0.10, kWhite));
        sign("SignKeepLeft", l);
    }
    {
        auto l = blueDisc();
        add(l, arrow(0.5, 0.80, 0.5, 0.20, 0.12, kWhite));
        sign("SignAheadOnly", l);
    }
    {
        auto l = blueDisc();
        for (int i = 0; i < 3; ++i) {
            // The arrows start at the top and 120 degrees apart, and each is a straight chord over
            // 1.3 of the 2.09 radians between starts, going clockwise. At r = 0.24 the chord is
            // about 0.29 long, which leaves room for a head of 0.216.
            double a0 = -kPi / 2 + i * 2 * kPi / 3, a1 = a0 + 1.3;
            double r = 0.24;
            add(l, arrow(0.5 + r * std::cos(a0), 0.5 + r * std::sin(a0), 0.5 + r * std::cos(a1),
                         0.5 + r * std::sin(a1), 0.09, kWhite));
        }
        sign("SignRoundabout", l);
    }

    // Warning signs.
    {
        auto l = warningSign();
        add(l, walker(0.43, 0.66, 0.30, kBlack));
        // The smaller figure is centred lower so that both pairs of feet end at about y = 0.81.
        add(l, walker(0.60, 0.69, 0.24, kBlack));
        sign("SignSchool", l);
    }
    {
        auto l = warningSign();
        add(l, walker(0.5, 0.66, 0.32, kBlack));
        sign("SignPedestrians", l);
    }
    {
        auto l = warningSign();
        l.push_back({roundRect(0.42, 0.40, 0.58, 0.86, 0.04), kBlack});
        l.push_back({circle(0.5, 0.48, 0.05), kRed});
        l.push_back({circle(0.5, 0.63, 0.05), kYellow});
        l.push_back({circle(0.5, 0.78, 0.05), kGreen});
        sign("SignTrafficLights", l);
    }
    {
        auto l = warningSign();
        l.push_back({rect(0.46, 0.42, 0.54, 0.86), kBlack});
        l.push_back({rect(0.30, 0.60, 0.70, 0.68), kBlack});
        sign("SignCrossroads", l);
    }
    {
        auto l = warningSign();
        l.push_back({ring(0.5, 0.66, 0.07, 0.12), kBlack});
        for (int i = 0; i < 3; ++i) {
            double a = -kPi / 2 + i * 2 * kPi / 3;
            // Turning each triangle by a + kPi / 2 points its first corner along the circle,
            // clockwise: the top one points right.
            l.push_back(
                {polygon(regular(0.5 + 0.16 * std::cos(a), 0.66 + 0.16 * std::sin(a), 0.055, 3, a + kPi / 2)),
                 kBlack});
        }
        sign("SignRoundaboutAhead", l);
    }
    {
        auto l = warningSign();
        // A road bending to the right.
        l.push_back({segment(0.44, 0.86, 0.44, 0.66, 0.05), kBlack});
        l.push_back({segment(0.44, 0.66, 0.60, 0.50, 0.05), kBlack});
        l.push_back({polygon({{0.66, 0.42}, {0.54, 0.46}, {0.64, 0.56}}), kBlack});
        sign("SignBendRight", l);
    }

    // Informational signs.
    sign("SignParking", blueSquare());
    sign("SignHospital", blueSquare());
    {
        // The plate fills only the band from y = 0.28 to 0.72; above and below it the square
        // picture is transparent.
        std::vector<Layer> l = {{roundRect(0.02, 0.28, 0.98, 0.72, 0.06), kWhite},
                                {roundRect(0.05, 0.31, 0.95, 0.69, 0.04), kBlue}};
        add(l, arrow(0.14, 0.5, 0.88, 0.5, 0.12, kWhite));
        sign("SignOneWay", l);
    }
    {
        auto l = blueSquare();
        l.push_back({polygon({{0.5, 0.14}, {0.86, 0.82}, {0.14, 0.82}}), kWhite});
        add(l, walker(0.5, 0.58, 0.34, kBlack));
        // Set to meet the feet, which end at 0.58 + 5.15 * 0.034, about 0.755. Moving or resizing
        // the figure means moving this bar.
        l.push_back({rect(0.24, 0.75, 0.76, 0.78), kBlack});
        sign("SignPedestrianCrossing", l);
    }
    {
        auto l = blueSquare();
        l.push_back({rect(0.42, 0.36, 0.58, 0.86), kWhite});
        l.push_back({rect(0.22, 0.18, 0.78, 0.34), kRed});
        sign("SignDeadEnd", l);
    }
    sign("SignBusStop", blueSquare());
    return out;
}

// Menu pictures ---------------------------------------------------------------------------------------

Rgba mix(Rgba a, Rgba b, double t) {
    // t is not clamped: 0 gives a, 1 gives b, and values outside that range overshoot.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Dusk over a road that runs to the horizon, with its centre line.
Picture backdrop() {
    Picture p{"MenuBackdrop", 512, 288, {}, {}};
    const double horizon = 0.58;
    // The horizon is captured by value because the function runs later, in write, when this call
    // has returned.
    p.ground = [=](double x, double y) {
        if (y < horizon) {
            double t = y / horizon;
            // Squaring t keeps the sky dark for longer and gathers the glow at the horizon:
            // halfway down, only a quarter of the orange is mixed in.
            return mix(Rgba{0.06, 0.09, 0.22}, Rgba{0.95, 0.52, 0.25}, t * t);
        }
        double t = (y - horizon) / (1 - horizon);
        Rgba grass = mix(Rgba{0.10, 0.22, 0.12}, Rgba{0.06, 0.15, 0.08}, t);
        // From here t is 0 at the horizon and 1 at the bottom edge, so the road widens from 0.03
        // to 0.45 on either side of the middle.
        double half = 0.03 + t * 0.42;
        if (std::abs(x - 0.5) > half) return grass;
        // The outer 8 percent of the half width is the pale edge line, so it narrows with the
        // road. Grass has been ruled out above.
        if (std::abs(x - 0.5) > half * 0.92) return Rgba{0.85, 0.85, 0.8};
        // The square root stretches the dashes towards the viewer. Ten periods fit, each painted
        // in its first half: the first dash covers t from 0 to 0.0025, the last from 0.81 to
        // 0.9025.
        bool dash = std::abs(x - 0.5) < 0.004 + t * 0.012 && std::fmod(std::sqrt(t) * 10, 1.0) < 0.5;
        return dash ? Rgba{0.98, 0.85, 0.3} : mix(Rgba{0.22, 0.22, 0.25}, Rgba{0.16, 0.16, 0.18}, t);
    };
    // City blocks against the sky.
    const double blocks[][3] = {
        {0.00, 0.07, 0.42}, {0.07, 0.12, 0.35}, {0.12, 0.20, 0.46}, {0.20, 0.26, 0.40}, {0.26, 0.33, 0.50},
        {0.67, 0.73, 0.47}, {0.73, 0.80, 0.38}, {0.80, 0.86, 0.49}, {0.86, 0.93, 0.41}, {0.93, 1.00, 0.45}};
    // Each row holds left, right and top, hence the order of the indices. A smaller top means a
    // taller block, and all of them stand on the horizon.
    for (auto& b : blocks) p.layers.push_back({rect(b[0], b[2], b[1], horizon), Rgba{0.05, 0.06, 0.12}});
    for (int i = 0; i < 40; ++i) {
        double x = 0.01 + 0.024 * i;
        if (x > 0.33 && x < 0.67) continue;
        // (i * 7) % 4 runs through 0, 3, 2, 1, so the heights repeat as 0.44, 0.53, 0.50, 0.47:
        // scattered to the eye, yet the same in each build.
        double y = 0.44 + 0.03 * ((i * 7) % 4);
        p.layers.push_back({rect(x, y, x + 0.006, y + 0.015), Rgba{1.0, 0.85, 0.45}});
    }
    return p;
}

// The car of the menu's start-light animation, seen from the side.
Picture carBadge() {
    Picture p{"CarSide", 256, 128, {}, {}};
    Rgba body{0.85, 0.12, 0.10}, glass{0.55, 0.75, 0.90};
    // Painted from back to front: the panes go over the cabin and leave a strip of body colour
    // between x = 0.51 and 0.54 as a pillar, and each hub follows its tyre.
    p.layers = {{roundRect(0.04, 0.42, 0.96, 0.76, 0.08), body},
                {polygon({{0.24, 0.44}, {0.36, 0.16}, {0.68, 0.16}, {0.82, 0.44}}), body},
                {polygon({{0.30, 0.43}, {0.39, 0.22}, {0.51, 0.22}, {0.51, 0.43}}), glass},
                {polygon({{0.54, 0.43}, {0.54, 0.22}, {0.65, 0.22}, {0.75, 0.43}}), glass},
                {rect(0.90, 0.48, 0.96, 0.56), kYellow},
                {circle(0.25, 0.76, 0.13), kBlack},
                {circle(0.25, 0.76, 0.06), Rgba{0.75, 0.75, 0.78}},
                {circle(0.76, 0.76, 0.13), kBlack},
                {circle(0.76, 0.76, 0.06), Rgba{0.75, 0.75, 0.78}}};
    return p;
}

// The roof stickers, square and opaque, as they lie on the roof from front (top) to back.
std::vector<Picture> stickers() {
    // A first layer over the full square makes the sticker opaque, since every sample lies inside
    // 0..1. The checker gets the same from its ground.
    Picture stripes{
        "StickerStripes",
        128,
        128,
        {{rect(0, 0, 1, 1), kBlue}, {rect(0.30, 0, 0.42, 1), kWhite}, {rect(0.58, 0, 0.70, 1), kWhite}},
        {}};
    Picture checker{"StickerChecker", 128, 128, {}, [](double x, double y) {
                        // Samples stay below 1, so each index is 0 to 5. At (0.1, 0.1) the sum is
                        // 0, white; at (0.2, 0.1) it is 1, black.
                        return (int(x * 6) + int(y * 6)) % 2 ? kBlack : kWhite;
                    }};
    Picture star{"StickerStar", 128, 128, {{rect(0, 0, 1, 1), kBlack}}, {}};
    Points corners;
    for (int i = 0; i < 10; ++i) {
        // Corners alternate between the tips at 0.44 and the notches at 0.18, 36 degrees apart,
        // starting with a tip at the top.
        double a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 0.18 : 0.44;
        corners.push_back({0.5 + r * std::cos(a), 0.52 + r * std::sin(a)});
    }
    star.layers.push_back({polygon(corners), kYellow});
    // Discs go from largest to smallest, as each covers the middle of the one before; what remains
    // are bands 0.12 wide.
    Picture target{"StickerTarget",
                   128,
                   128,
                   {{rect(0, 0, 1, 1), kWhite},
                    {circle(0.5, 0.5, 0.44), kRed},
                    {circle(0.5, 0.5, 0.32), kWhite},
                    {circle(0.5, 0.5, 0.20), kRed},
                    {circle(0.5, 0.5, 0.08), kWhite}},
                   {}};
    return {stripes, checker, star, target};
}

// White shapes for the UI to tint.
std::vector<Picture> shapes() {
    // The margins differ in picture units but all come to 1.28 pixels, such as 0.005 * 256 or 0.02
    // * 64, so the smoothed edges are not cut off at the border.
    return {{"Disc", 128, 128, {{circle(0.5, 0.5, 0.49), kWhite}}, {}},
            {"Pill", 256, 64, {{roundRect(0.005, 0.02, 0.995, 0.98, 0.11), kWhite}}, {}},
            {"Panel", 256, 256, {{roundRect(0.005, 0.005, 0.995, 0.995, 0.09), kWhite}}, {}},
            {"Ring", 128, 128, {{ring(0.5, 0.5, 0.40, 0.49), kWhite}}, {}}};
}

// Drawing ---------------------------------------------------------------------------------------------

constexpr int kSamples = 4;  // per axis and pixel

// Each pixel is the average of a kSamples by kSamples grid of points, which is what smooths the
// hard yes-or-no shapes. Returns false when the file cannot be written.
bool write(const Picture& p, const std::filesystem::path& path) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(p.width) * p.height * 4);
    for (int py = 0; py < p.height; ++py) {
        for (int px = 0; px < p.width; ++px) {
            // Alpha must be given as 0 here, since the default of 1 would add to the total.
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit in the middle of their cells, at 0.125, 0.375, 0.625 and 0.875
                    // of a pixel, so x and y never reach 0 or 1.
                    double x = (px + (sx + 0.5) / kSamples) / p.width;
                    double y = (py + (sy + 0.5) / kSamples) / p.height;
                    // Calling an empty std::function throws, hence the test.
                    Rgba c = p.ground ? p.ground(x, y) : Rgba{0, 0, 0, 0};
                    // No early exit: the last layer that covers the point is the one on top.
                    for (const Layer& layer : p.layers)
                        if (layer.shape(x, y)) c = layer.colour;
                    // Premultiplied while summing, so transparent samples add no colour.
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                    sum.a += c.a;
                }
            }
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(py) * p.width + px) * 4];
            auto byte = [](double v) {
                // Clamped first, because a value outside 0..255 would wrap round in the cast.
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
            };
            double a = sum.a / (kSamples * kSamples);
            // PNG stores colour not multiplied by alpha, so the sum is divided by the summed
            // alpha, not by the sample count. With 4 of 16 samples in kRed, red is 3.2 / 4 = 0.8,
            // stored as 204, and alpha is 0.25, stored as 64. With no coverage the test avoids
            // dividing by zero.
            out[0] = byte(sum.a > 0 ? sum.r / sum.a : 0);
            out[1] = byte(sum.a > 0 ? sum.g / sum.a : 0);
            out[2] = byte(sum.a > 0 ? sum.b / sum.a : 0);
            out[3] = byte(a);
        }
    }
    // The last argument is the length of a row in bytes; rows follow each other without padding.
    // stb returns 0 on failure.
    return stbi_write_png(path.c_str(), p.width, p.height, 4, pixels.data(), p.width * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit codes: 2 for wrong usage, 1 for a folder or file that cannot be written, 0 when all
    // pictures are done.
    if (argc != 2) {
        std::fprintf(stderr, "usage: texgen <output folder>\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code ec;
    // With the error code passed in, a failure is reported below instead of thrown, and a folder
    // that already exists is no error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "texgen: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    std::vector<Picture> pictures = signs();
    // The returned vector lives until the loop ends, so its pictures can be moved out instead of
    // copied.
    for (Picture& p : stickers()) pictures.push_back(std::move(p));
    for (Picture& p : shapes()) pictures.push_back(std::move(p));
    pictures.push_back(backdrop());
    pictures.push_back(carBadge());
    for (const Picture& p : pictures) {
        std::filesystem::path path = folder / (p.name + ".png");
        // The first failure ends the run; pictures written before it stay in the folder.
        if (!write(p, path)) {
            std::fprintf(stderr, "texgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
