// Reads pixels of PNG files for the end-to-end cases (top-left origin, as people read screenshots):
//   png_probe colour FILE X Y R G B [TOLERANCE [RADIUS]]   exit 0 when the pixel (or one within RADIUS of
//                                                   it) has that colour, each channel 0..255
//   png_probe differ A B X Y W H                  exit 0 when the two pictures differ inside the rectangle
//   png_probe match A B X Y W H [TOLERANCE]       exit 0 when every pixel inside the rectangle is the same in
//                                                   both, each channel within TOLERANCE (default 2)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"

namespace {

std::shared_ptr<engine::Texture2D> load(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = engine::Texture2D::loadImage(bytes);
    if (!image) std::fprintf(stderr, "png_probe: %s is not a readable picture\n", path);
    return image;
}

engine::Color at(const engine::Texture2D& image, int x, int yFromTop) {
    return image.getPixel(x, image.height() - 1 - yFromTop);
}

int colour(int argc, char** argv) {
    if (argc < 8) return 2;
    auto image = load(argv[2]);
    if (!image) return 2;
    int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
    int want[3] = {std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7])};
    int tolerance = argc > 8 ? std::atoi(argv[8]) : 40;
    int radius = argc > 9 ? std::atoi(argv[9]) : 0;
    auto matches = [&](engine::Color c) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(c.byte(i) - want[i]) > tolerance) return false;
        return true;
    };
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (matches(at(*image, x + dx, y + dy))) return 0;
    engine::Color c = at(*image, x, y);
    bool ok = false;
    if (!ok)
        std::fprintf(stderr, "png_probe: pixel (%d, %d) of %s is (%d, %d, %d), expected (%d, %d, %d) +- %d\n",
                     x, y, argv[2], c.byte(0), c.byte(1), c.byte(2), want[0], want[1], want[2], tolerance);
    return ok ? 0 : 1;
}

int differ(int argc, char** argv) {
    if (argc < 8) return 2;
    auto a = load(argv[2]);
    auto b = load(argv[3]);
    if (!a || !b) return 2;
    int x0 = std::atoi(argv[4]), y0 = std::atoi(argv[5]), w = std::atoi(argv[6]), h = std::atoi(argv[7]);
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (!(at(*a, x, y) == at(*b, x, y))) return 0;
    std::fprintf(stderr, "png_probe: %s and %s are the same inside (%d, %d, %d x %d)\n", argv[2], argv[3], x0,
                 y0, w, h);
    return 1;
}

int match(int argc, char** argv) {
    if (argc < 8) return 2;
    auto a = load(argv[2]);
    auto b = load(argv[3]);
    if (!a || !b) return 2;
    int x0 = std::atoi(argv[4]), y0 = std::atoi(argv[5]), w = std::atoi(argv[6]), h = std::atoi(argv[7]);
    int tolerance = argc > 8 ? std::atoi(argv[8]) : 2;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            engine::Color ca = at(*a, x, y), cb = at(*b, x, y);
            for (int i = 0; i < 3; ++i)
                if (std::abs(ca.byte(i) - cb.byte(i)) > tolerance) {
                    std::fprintf(stderr,
                                 "png_probe: pixel (%d, %d) is (%d, %d, %d) in %s but (%d, %d, %d) in %s\n",
                                 x, y, ca.byte(0), ca.byte(1), ca.byte(2), argv[2], cb.byte(0), cb.byte(1),
                                 cb.byte(2), argv[3]);
                    return 1;
                }
        }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "colour") return colour(argc, argv);
    if (mode == "differ") return differ(argc, argv);
    if (mode == "match") return match(argc, argv);
    std::fprintf(stderr,
                 "usage: png_probe colour FILE X Y R G B [TOLERANCE] | differ A B X Y W H | match A B X Y W "
                 "H [TOLERANCE]\n");
    return 2;
}
