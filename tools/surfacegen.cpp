// surfacegen: draws the editor's textures — a checker, a brick wall and a wood grain — as 256 x 256 PNG files
// into the folder it is given. Plain arithmetic only, so each build writes the same pictures.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"

namespace {

constexpr int kSize = 256;

struct Rgb {
    int r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) {
    auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

// Squares of 32 texels: white, and a blue whose channels are whole hundredths (0, 0.4, 0.8).
Rgb checker(int x, int y) {
    return ((x / 32 + y / 32) % 2 == 0) ? Rgb{255, 255, 255} : Rgb{0, 102, 204};
}

// Bricks of 64 x 32 texels in courses offset by half a brick, 4 texels of mortar, each brick its own shade.
Rgb brick(int x, int y) {
    const int course = y / 32;
    const int shifted = x + (course % 2) * 32;
    if (y % 32 < 4 || shifted % 64 < 4) return {196, 190, 178};
    const int index = course * 5 + (shifted / 64) % 4;
    const double shade = ((index * 37) % 11) / 10.0;
    return mix({150, 58, 38}, {186, 84, 52}, shade);
}

// Rings around a centre far off to one side, bent by a slow wave, with fine streaks along the grain.
Rgb wood(int x, int y) {
    const double dx = x - 40.0, dy = (y - 128.0) * 0.18;
    const double bend = 6 * std::sin(y * 0.045) + 3 * std::sin(x * 0.11 + y * 0.02);
    const double rings = std::sin((std::sqrt(dx * dx + dy * dy) + bend) * 0.55);
    const double streak = 0.5 + 0.5 * std::sin(x * 1.7 + std::sin(y * 0.3) * 2);
    const double t = std::clamp(0.5 + 0.4 * rings + 0.1 * streak, 0.0, 1.0);
    return mix({118, 72, 38}, {190, 136, 84}, t);
}

bool write(const std::filesystem::path& folder, const std::string& name,
           const std::function<Rgb(int, int)>& paint) {
    engine::Texture2D picture(kSize, kSize, engine::TextureFormat::RGB24);
    auto& data = picture.data();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Rgb c = paint(x, y);
            std::uint8_t* texel = data.data() + (static_cast<std::size_t>(y) * kSize + x) * 3;
            texel[0] = static_cast<std::uint8_t>(c.r);
            texel[1] = static_cast<std::uint8_t>(c.g);
            texel[2] = static_cast<std::uint8_t>(c.b);
        }
    const std::vector<std::uint8_t> png = picture.encodeToPNG();
    const std::filesystem::path path = folder / (name + ".png");
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!png.empty() && out) return true;
    std::fprintf(stderr, "surfacegen: cannot write %s\n", path.string().c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: surfacegen FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "surfacegen: cannot make %s: %s\n", folder.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    const bool ok =
        write(folder, "Checker", checker) && write(folder, "Brick", brick) && write(folder, "Wood", wood);
    return ok ? 0 : 1;
}
