// A picture or a plain colour on a UI rect, whole or filled part-way
// (horizontally, vertically or radially), with HSV colour helpers.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Enum.h"
#include "engine/ui/Graphic.h"

namespace eng {

struct Sprite;

ENG_ENUM(EImageType, Simple, Filled);
ENG_ENUM(EFillMethod, Horizontal, Vertical, Radial360);

class Image : public Graphic {
    ENG_COMPONENT(Image)
public:
    std::string sprite;  // "Graphic/Door" or "Graphic/Chars#Smile"; empty draws the colour
    EImageType imageType = EImageType::Simple;  // "type" names the component in scenes
    EFillMethod fillMethod = EFillMethod::Horizontal;
    // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;

    void Fields(FieldVisitor& v) override;

    void SetSprite(std::shared_ptr<Sprite> s);
    void SetSprite(const std::string& ref);
    // The sprite, loaded on first use; null when none is set or it is missing.
    const Sprite* GetSprite();
    void SetFillAmount(float f) { fillAmount = Clamp01(f); }

    // Hue, saturation, value each 0..1; alpha is kept.
    Vec3 GetHSV() const;
    void SetHSV(float h, float s, float v);

protected:
    void Populate(DrawList& list, const DrawContext& ctx) override;

private:
    std::shared_ptr<Sprite> sprite_;
    std::string loaded_;  // the reference sprite_ was loaded for
};

// RGB <-> HSV, all channels 0..1.
Vec3 RGBToHSV(Color c);
Color HSVToRGB(float h, float s, float v, float alpha = 1);

}  // namespace eng
