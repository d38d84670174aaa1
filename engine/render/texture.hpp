// Textures: Texture2D keeps its pixels on the CPU (readable, PNG encoding); a RenderTexture is a GPU target
// with a 24-bit depth buffer that cameras can draw into and that can be read back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/geometry.hpp"

namespace engine {

enum class TextureFormat { RGBA32, RGB24 };
// How coordinates outside 0..1 sample: the edge texel (the default), or the picture tiled.
enum class TextureWrapMode { Clamp, Repeat };

class Texture {
public:
    virtual ~Texture() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    // The asset name ("Grass" for assets/textures/Grass.png); empty for textures made in code.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Bumped on every change the GPU copy must follow.
    std::uint64_t version() const { return version_; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(TextureWrapMode mode) {
        wrapMode_ = mode;
        ++version_;
    }
    // Smaller copies for minified sampling, made when the pixels go to the GPU: a texture seen at a
    // distance (a road, a façade) then stays calm instead of sparkling.
    bool mipmaps() const { return mipmaps_; }
    void setMipmaps(bool mipmaps) {
        mipmaps_ = mipmaps;
        ++version_;
    }

protected:
    Texture(int width, int height) : width_(width), height_(height) {}
    int width_, height_;
    std::uint64_t version_ = 1;
    std::string name_;
    TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
    bool mipmaps_ = false;
};

class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    TextureFormat format() const { return format_; }
    bool isReadable() const { return readable_; }
    void setReadable(bool readable) { readable_ = readable; }

    // Pixel (0, 0) is the bottom-left corner. Out-of-range coordinates are clamped to the edge on reads
    // and ignored on writes; an unreadable texture reads as clear after one log line.
    Color getPixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    void setPixels(const std::vector<Color>& colors);
    // Marks CPU-side changes for upload.
    void apply() { ++version_; }

    // Copies a rectangle of the current render target (the screen, or the render texture a camera is
    // drawing into) into this texture at (destX, destY). False when the backend cannot read pixels.
    bool readPixels(const Rect& source, int destX, int destY);

    // PNG bytes, top row first as image files are.
    std::vector<std::uint8_t> encodeToPNG() const;
    // Decodes PNG/JPEG bytes; nullptr when they are not an image.
    static std::shared_ptr<Texture2D> loadImage(const std::vector<std::uint8_t>& bytes);

    int bytesPerPixel() const { return format_ == TextureFormat::RGBA32 ? 4 : 3; }
    // Raw rows, bottom row first.
    const std::vector<std::uint8_t>& data() const { return data_; }
    std::vector<std::uint8_t>& data() { return data_; }

private:
    std::size_t offset(int x, int y) const;

    TextureFormat format_;
    bool readable_ = true;
    mutable bool reportedUnreadable_ = false;
    std::vector<std::uint8_t> data_;
};

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 24)
        : Texture(width, height), depthBits_(depthBits) {}
    int depthBits() const { return depthBits_; }
    // While set, readPixels reads this texture instead of the screen (as after a camera drew into it).
    static std::shared_ptr<RenderTexture> active();
    static void setActive(std::shared_ptr<RenderTexture> texture);

private:
    int depthBits_;
};

}  // namespace engine
