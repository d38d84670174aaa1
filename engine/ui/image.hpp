// Image: a sprite or a plain colour filling its rectangle, whole or filled part-way (health bars, timers,
// gaze progress rings).
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
const std::vector<std::pair<std::string_view, ImageType>>& enumNames(ImageType);
const std::vector<std::pair<std::string_view, FillMethod>>& enumNames(FillMethod);

class Image : public Graphic {
public:
    std::shared_ptr<Texture2D> sprite;   // nullptr: the colour alone
    ImageType type = ImageType::Simple;  // "imageType" in scene files, where "type" names the component
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    // Always within 0..1, whatever the scene or a caller wrote.
    float fillAmount() const;
    void setFillAmount(float amount);

    void populate(UiDrawList& list, const GraphicPlacement& place) const override;
    bool changedSinceDrawn() const override { return !(look() == drawn_); }

    static void describe(TypeInfo<Image>& t);

private:
    // Everything populate draws from besides the placement.
    struct Look {
        Color color, tint;
        const Texture2D* sprite = nullptr;
        ImageType type = ImageType::Simple;
        FillMethod fillMethod = FillMethod::Horizontal;
        int fillOrigin = 0;
        bool fillClockwise = true;
        float fillAmount = 1;
        friend bool operator==(const Look&, const Look&) = default;
    };
    Look look() const {
        return {color, tint, sprite.get(), type, fillMethod, fillOrigin, fillClockwise, fillAmount_};
    }
    mutable Look drawn_;
    void populateRadial(UiDrawList& list, const GraphicPlacement& place, float amount) const;
    float fillAmount_ = 1;
};

}  // namespace engine
