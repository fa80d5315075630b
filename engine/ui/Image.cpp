/*
 * Draws a sprite, or a plain coloured rect when there is none, and converts between RGB and HSV.
 * GetSprite compares the public sprite reference with the one last loaded and reloads on a
 * difference, so Populate picks up a change at the next draw. Populate then builds a quad, a
 * cropped quad or a radial fan, applies the sprite effects and hands the item to the draw list.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/fx/SpriteEffects.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_REGISTER_COMPONENT(Image, Graphic);

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("sprite", sprite);
    v("imageType", imageType);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillAmount", fillAmount);
    v("fillClockwise", fillClockwise);
}

// Both strings get the texture name, so GetSprite sees no difference and keeps the sprite handed
// in instead of loading one by name. Null empties both.
void Image::SetSprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    sprite = loaded_ = sprite_ ? sprite_->texture : std::string();
}

void Image::SetSprite(const std::string& ref) {
    sprite = ref;
    // Clearing loaded_ makes even an unchanged reference load again; an empty reference matches it
    // and leaves no sprite.
    loaded_.clear();
    sprite_.reset();
    GetSprite();
}

const Sprite* Image::GetSprite() {
    if (sprite != loaded_) {
        // Recorded before the load, so a reference that yields no sprite is not tried again at
        // each call.
        loaded_ = sprite;
        sprite_ = sprite.empty() ? nullptr : LoadSprite(world().assets(), sprite);
    }
    return sprite_.get();
}

Vec3 RGBToHSV(Color c) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
    float h = 0;
    if (d > 0) {
        // Negative when blue exceeds green, which the + 1 below wraps: {1, 0, 0.5} gives -0.5,
        // then -0.083, then hue 0.917. Grey has d = 0 and keeps hue 0.
        if (mx == c.r) h = std::fmod((c.g - c.b) / d, 6.0f);
        else if (mx == c.g) h = (c.b - c.r) / d + 2;
        else h = (c.r - c.g) / d + 4;
        h /= 6;
        if (h < 0) h += 1;
    }
    return {h, mx > 0 ? d / mx : 0, mx};
}

Color HSVToRGB(float h, float s, float v, float alpha) {
    h = h - std::floor(h);
    float c = v * s, x = c * (1 - std::fabs(std::fmod(h * 6, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    // A tiny negative hue can round to exactly 1 in the wrap above; % 6 then sends it to case 0,
    // the same red as hue 0.
    switch (int(h * 6) % 6) {
        case 0: r = c; g = x; break;
        case 1: r = x; g = c; break;
        case 2: g = c; b = x; break;
        case 3: g = x; b = c; break;
        case 4: r = x; b = c; break;
        default: r = c; b = x; break;
    }
    return {r + m, g + m, b + m, alpha};
}

Vec3 Image::GetHSV() const { return RGBToHSV(color); }
void Image::SetHSV(float h, float s, float v) { color = HSVToRGB(h, s, v, color.a); }

namespace {
// Where a ray from the rect's centre at `deg` (0 = up, clockwise) leaves the rect.
Vec2 EdgePoint(const Rect& r, float deg) {
    float a = deg * kDeg2Rad;
    Vec2 d{std::sin(a), std::cos(a)};
    Vec2 c = r.Center();
    float tx = std::fabs(d.x) > 1e-6f ? (r.width / 2) / std::fabs(d.x) : 1e30f;
    float ty = std::fabs(d.y) > 1e-6f ? (r.height / 2) / std::fabs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}
}  // namespace

void Image::Populate(DrawList& list, const DrawContext& ctx) {
    RectTransform* rt = rectTransform();
    Rect r = rt->GetRect();
    const Sprite* sp = GetSprite();
    Rect uv = sp ? sp->UVRect() : Rect{0, 0, 1, 1};
    std::string texture = sp ? sp->texture : sprite;
    std::string label = sp ? sp->name : sprite.substr(sprite.find_last_of("/#") == std::string::npos ? 0 : sprite.find_last_of("/#") + 1);
    // Texture coordinates come from the point's place in the whole rect, so a part-way fill crops
    // the picture instead of squeezing it.
    auto uvOf = [&](Vec2 p) {
        float u = r.width > 0 ? (p.x - r.x) / r.width : 0, v = r.height > 0 ? (p.y - r.y) / r.height : 0;
        return Vec2{uv.x + u * uv.width, uv.y + v * uv.height};
    };
    DrawItem item;
    auto vert = [&](Vec2 p) { return DrawVertex{transform().TransformPoint({p.x, p.y, 0}), uvOf(p), ctx.color}; };
    float amount = imageType == EImageType::Filled ? Clamp01(fillAmount) : 1.0f;
    if (amount <= 0) return;
    if (imageType == EImageType::Filled && fillMethod == EFillMethod::Radial360 && amount < 1) {
        // A fan from the centre, from the origin edge round by amount x 360 degrees.
        static const float kOrigin[4] = {180, 90, 0, 270};
        float start = kOrigin[fillOrigin & 3];
        float sweep = amount * 360.0f * (fillClockwise ? 1 : -1);
        std::vector<float> angles{start};
        // 45 for a square, which puts the corners at 45, 135, 225 and 315. Those inside the sweep
        // become fan points, or a triangle would cut across the corner: a clockwise half from 180
        // gives 180, 225, 315, 360, so three triangles.
        float tr = std::atan2(r.width, r.height) * kRad2Deg;
        for (float corner : {tr, 180 - tr, 180 + tr, 360 - tr}) {
            // The sweep can end anywhere from -360 to 630, so the corners are tried in
            // neighbouring turns too.
            for (int k = -1; k <= 2; ++k) {
                float a = corner + 360.0f * k;
                bool inside = sweep > 0 ? (a > start && a < start + sweep) : (a < start && a > start + sweep);
                if (inside) angles.push_back(a);
            }
        }
        angles.push_back(start + sweep);
        std::sort(angles.begin(), angles.end());
        if (sweep < 0) std::reverse(angles.begin(), angles.end());
        Vec2 c = r.Center();
        for (size_t i = 0; i + 1 < angles.size(); ++i) {
            Vec2 a = EdgePoint(r, angles[i]), b = EdgePoint(r, angles[i + 1]);
            for (Vec2 p : {c, a, b}) item.triangles.push_back(vert(p));
        }
    } else {
        Rect f = r;
        if (imageType == EImageType::Filled && fillMethod == EFillMethod::Horizontal) {
            f.width = r.width * amount;
            // Width 200 at amount 0.25 leaves 50, moved right by 150 to stay against the right
            // edge.
            if (fillOrigin == 1) f.x = r.x + r.width - f.width;
        } else if (imageType == EImageType::Filled && fillMethod == EFillMethod::Vertical) {
            f.height = r.height * amount;
            if (fillOrigin == 1) f.y = r.y + r.height - f.height;
        }
        Vec2 q[4] = {{f.x, f.y}, {f.x, f.y + f.height}, {f.x + f.width, f.y + f.height}, {f.x + f.width, f.y}};
        for (int i : {0, 1, 2, 0, 2, 3}) item.triangles.push_back(vert(q[i]));
    }
    item.texture = texture;
    item.label = label;
    Stamp(item, ctx);
    ApplySpriteEffects(object(), item);
    list.Add(std::move(item));
}

}  // namespace eng
