// CPU-side textures: pixel access with edge clamping, PNG encoding and image decoding through stb, and the
// render texture that readPixels reads while it is active.
#include "engine/render/texture.hpp"

#include <algorithm>
#include <climits>
#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/engine_context.hpp"
#include "engine/core/log.hpp"
#include "engine/render/render_backend.hpp"

namespace engine {
namespace {

// Stores pixel rows bottom first and turns them over only when encoding to PNG or decoding an
// image. Single-pixel access goes through offset(), with format_ deciding between three and four
// bytes a pixel. The pixel writes here change the CPU buffer and leave version_ alone until the
// caller runs apply(). The active render texture is one slot obtained from the running context,
// which setActive() replaces and active() copies out.
struct ActiveRenderTexture {
    std::shared_ptr<RenderTexture> texture;
};

std::shared_ptr<RenderTexture>& activeRenderTexture() {
    return runningContext().obtain<ActiveRenderTexture>().texture;
}

// Callback for the stb PNG writer: context is the output vector, and appending works however many
// pieces arrive.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Image files list rows top first, the texture bottom first: the same flip serves both directions.
std::vector<std::uint8_t> flippedRows(const std::uint8_t* rows, int width, int height, int bytesPerPixel) {
    // With width 2, height 3 and 3 bytes a pixel, the stride is 6 and source row 0 lands at byte
    // 12, the last row.
    std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel);
    std::vector<std::uint8_t> out(stride * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + stride * static_cast<std::size_t>(height - 1 - y),
                    rows + stride * static_cast<std::size_t>(y), stride);
    return out;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : Texture(std::max(width, 0), std::max(height, 0)), format_(format) {
    if (width < 0 || height < 0)
        log::error("Texture2D: a texture cannot have a negative size; it is made empty");
    data_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                     static_cast<std::size_t>(bytesPerPixel()),
                 0);
}

std::size_t Texture2D::offset(int x, int y) const {
    // In an RGB24 texture 4 wide, pixel (1, 2) starts at (2 * 4 + 1) * 3 = 27. Callers pass
    // coordinates already in range.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
           static_cast<std::size_t>(bytesPerPixel());
}

Color Texture2D::getPixel(int x, int y) const {
    if (!readable_) {
        if (!reportedUnreadable_)
            log::error("Texture2D.getPixel: texture \"" + name_ +
                       "\" is not readable (call setReadable(true) before reading its pixels)");
        // setReadable() does not clear this flag, so a texture logs the error at most once.
        reportedUnreadable_ = true;
        return Color::clear();
    }
    // Must come before the clamp, whose upper bound would be -1 for a side of 0.
    if (width_ == 0 || height_ == 0) return Color::clear();
    const std::uint8_t* p =
        data_.data() + offset(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
    return Color::fromBytes(p[0], p[1], p[2], format_ == TextureFormat::RGBA32 ? p[3] : 255);
}

void Texture2D::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = data_.data() + offset(x, y);
    // RGB24 stops after three channels, so alpha is dropped and getPixel() reports 255.
    for (int channel = 0; channel < bytesPerPixel(); ++channel) p[channel] = c.byte(channel);
}

void Texture2D::setPixels(const std::vector<Color>& colors) {
    // Checked before any write, so a wrong count leaves the pixels unchanged and colors[i++] stays
    // in range.
    if (colors.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
        log::error("Texture2D.setPixels: expected " + std::to_string(width_ * height_) +
                   " colours (width x height), got " + std::to_string(colors.size()));
        return;
    }
    std::size_t i = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) setPixel(x, y, colors[i++]);
}

bool Texture2D::readPixels(const Rect& source, int destX, int destY) {
    RenderBackend* backend = RenderBackend::current();
    if (!backend) {
        log::error("Texture2D.readPixels: no render backend is running");
        return false;
    }
    return backend->readPixels(source, *this, destX, destY);
}

std::vector<std::uint8_t> Texture2D::encodeToPNG() const {
    std::vector<std::uint8_t> png;
    if (width_ == 0 || height_ == 0) {
        log::error("Texture2D.encodeToPNG: the texture is empty");
        return png;
    }
    int bpp = bytesPerPixel();
    std::vector<std::uint8_t> topFirst = flippedRows(data_.data(), width_, height_, bpp);
    if (!stbi_write_png_to_func(appendBytes, &png, width_, height_, bpp, topFirst.data(), width_ * bpp)) {
        log::error("Texture2D.encodeToPNG: the PNG encoder failed");
        // Drops anything the callback already appended, so a failure returns an empty vector.
        png.clear();
    }
    return png;
}

std::shared_ptr<Texture2D> Texture2D::loadImage(const std::vector<std::uint8_t>& bytes) {
    // stb takes the length as an int, so larger input is turned away before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
    int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Learns the channel count before decoding, because it picks the format: 1 or 3 gives RGB24, 2
    // or 4 gives RGBA32.
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) return nullptr;
    // Grey-with-alpha keeps its alpha; every other image without one becomes RGB.
    bool alpha = channels == 2 || channels == 4;
    int wanted = alpha ? 4 : 3;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, wanted);
    if (!pixels) return nullptr;
    auto texture =
        std::make_shared<Texture2D>(width, height, alpha ? TextureFormat::RGBA32 : TextureFormat::RGB24);
    // Replaces the zero-filled buffer with one of equal size, since wanted matches the format's
    // bytes per pixel.
    texture->data_ = flippedRows(pixels, width, height, wanted);
    stbi_image_free(pixels);
    return texture;
}

std::shared_ptr<RenderTexture> RenderTexture::active() {
    return activeRenderTexture();
}

void RenderTexture::setActive(std::shared_ptr<RenderTexture> texture) {
    activeRenderTexture() = std::move(texture);
}

}  // namespace engine
