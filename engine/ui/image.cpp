// Image drawing. Quads are axis-aligned, so a radial fill is approximated by a grid of cells whose centres
// fall inside the filled sector, merged into column runs; a backend-side sector test would make it exact.
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/type_registry.hpp"
#include "engine/render/render_codecs.hpp"

namespace engine {
namespace {
// Cells along each side of the rectangle; a higher number smooths the sector's edge but can add
// quads, as each column makes its own runs.
constexpr int kRadialCells = 24;
constexpr float kPi = 3.14159265358979f;
}  // namespace

// The unnamed argument only selects the overload; its value is not read.
const std::vector<std::pair<std::string_view, ImageType>>& enumNames(ImageType) {
    static const std::vector<std::pair<std::string_view, ImageType>> names = {{"Simple", ImageType::Simple},
                                                                              {"Filled", ImageType::Filled}};
    return names;
}

const std::vector<std::pair<std::string_view, FillMethod>>& enumNames(FillMethod) {
    static const std::vector<std::pair<std::string_view, FillMethod>> names = {
        {"Horizontal", FillMethod::Horizontal},
        {"Vertical", FillMethod::Vertical},
        {"Radial360", FillMethod::Radial360}};
    return names;
}

// Checks again what setFillAmount() checks, because describe() binds fillAmount_ itself and scene
// data skips the setter. The finite test is needed as std::clamp lets NaN through; infinity gives
// 0 too, not 1.
float Image::fillAmount() const {
    return std::isfinite(fillAmount_) ? std::clamp(fillAmount_, 0.0f, 1.0f) : 0.0f;
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Image::populate(UiDrawList& list, const GraphicPlacement& place) const {
    // Recorded before the early returns, so that an empty fill, which appends nothing, also counts
    // as drawn.
    drawn_ = look();
    UiQuad q;
    q.rect = place.rect;
    q.color = drawColor();
    q.texture = sprite;
    q.clip = place.clip;
    if (type == ImageType::Simple) {
        list.quads.push_back(std::move(q));
        return;
    }
    float amount = fillAmount();
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
        populateRadial(list, place, amount);
        return;
    }
    // Only 1 means the far side here; every other value fills from the left or bottom.
    bool fromFar = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
        // Rectangle and texture range shrink by the same share, so the sprite is cropped, not
        // squeezed. From the right with amount 0.25, a rectangle at x 100 and 200 wide becomes 50
        // wide at x 250, with uv.x 0.75.
        q.rect.width *= amount;
        q.uv.width = amount;
        if (fromFar) {
            q.rect.x = place.rect.xMax() - q.rect.width;
            q.uv.x = 1 - amount;
        }
    } else {
        q.rect.height *= amount;
        q.uv.height = amount;
        if (fromFar) {
            q.rect.y = place.rect.yMax() - q.rect.height;
            q.uv.y = 1 - amount;
        }
    }
    list.quads.push_back(std::move(q));
}

void Image::populateRadial(UiDrawList& list, const GraphicPlacement& place, float amount) const {
    // Angles measured from the origin side, turning clockwise or not, as a fraction of a full turn.
    static constexpr float kOriginAngle[4] = {-kPi / 2, 0, kPi / 2, kPi};
    // The clamp keeps the table index in range whatever the scene holds: 7 is taken as 3, the left
    // side.
    float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
    Rect r = place.rect;
    float cw = r.width / kRadialCells, ch = r.height / kRadialCells;
    auto filled = [&](int col, int row) {
        // The cell's centre relative to the rectangle's, in fractions of its sides, so on an
        // oblong rectangle the sector stretches with the shape.
        float dx = (col + 0.5f) / kRadialCells - 0.5f, dy = (row + 0.5f) / kRadialCells - 0.5f;
        float turn = (std::atan2(dy, dx) - start) / (2 * kPi);
        if (fillClockwise) turn = -turn;
        // Wraps into one turn from 0. From the top, the direction due right is (0 - pi/2) / (2 pi)
        // = -0.25: clockwise it is negated to 0.25, otherwise it wraps to 0.75.
        turn -= std::floor(turn);
        return turn < amount;
    };
    for (int col = 0; col < kRadialCells; ++col) {
        int row = 0;
        while (row < kRadialCells) {
            if (!filled(col, row)) {
                ++row;
                continue;
            }
            // Joins the filled cells above this one into a single quad: rows 0 to 11 become one
            // quad 12 cells high with uv height 0.5.
            int end = row;
            while (end < kRadialCells && filled(col, end)) ++end;
            UiQuad q;
            q.rect = {r.x + col * cw, r.y + row * ch, cw, (end - row) * ch};
            q.uv = {static_cast<float>(col) / kRadialCells, static_cast<float>(row) / kRadialCells,
                    1.0f / kRadialCells, static_cast<float>(end - row) / kRadialCells};
            q.color = drawColor();
            q.texture = sprite;
            q.clip = place.clip;
            list.quads.push_back(std::move(q));
            // The cell at end is either empty or past the top, so the scan resumes there without
            // drawing a cell twice.
            row = end;
        }
    }
}

void Image::describe(TypeInfo<Image>& t) {
    t.base<Graphic>()
        .field("sprite", &Image::sprite)
        .field("imageType", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillAmount", &Image::fillAmount_)
        .method("setFillAmount", &Image::setFillAmount);
}

}  // namespace engine
