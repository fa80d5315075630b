/*
 * Turns a sprite reference into one textured quad for the draw list, and blends colours towards
 * the fog colour by distance. Drawing and measuring both go through GetSprite, which reloads only
 * when the public sprite text differs from loaded_.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/fx/SortingGroup.h"
#include "engine/fx/SpriteEffects.h"
#include "engine/render/Sprite.h"

namespace eng {

ENG_REGISTER_COMPONENT(SpriteRenderer, Component);
ENG_REGISTER_COMPONENT(SceneFog, Component);

void SpriteRenderer::Fields(FieldVisitor& v) {
    v("sprite", sprite);
    v("color", color);
    v("flipX", flipX);
    v("flipY", flipY);
    v("sortingLayer", sortingLayer);
    v("sortingOrder", sortingOrder);
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    // Setting both strings alike keeps GetSprite from loading over the sprite given here.
    sprite = loaded_ = sprite_ ? sprite_->texture : std::string();
}

const Sprite* SpriteRenderer::GetSprite() {
    if (sprite != loaded_) {
        // Recorded before loading, so a missing sprite is tried once rather than on each call.
        loaded_ = sprite;
        sprite_ = sprite.empty() ? nullptr : LoadSprite(world().assets(), sprite);
    }
    return sprite_.get();
}

Vec2 SpriteRenderer::Size() {
    const Sprite* s = GetSprite();
    return s ? s->WorldSize() : Vec2{1, 1};
}

void SpriteRenderer::WorldCorners(Vec3 (&c)[4]) {
    const Sprite* s = GetSprite();
    Vec2 size = Size();
    Vec2 pivot = s ? s->pivot : Vec2{0.5f, 0.5f};
    // Puts the pivot at the local origin: a 2 by 1 sprite with a centred pivot spans x -1 to 1 and
    // y -0.5 to 0.5.
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    c[0] = {x0, y0, 0};
    c[1] = {x0, y0 + size.y, 0};
    c[2] = {x0 + size.x, y0 + size.y, 0};
    c[3] = {x0 + size.x, y0, 0};
    for (Vec3& p : c) p = transform().TransformPoint(p);
}

void SpriteRenderer::CollectDraw(DrawList& list) {
    const Sprite* s = GetSprite();
    Vec3 c[4];
    WorldCorners(c);
    DrawItem& item = list.Quad(c, color, s ? s->texture : sprite);
    Rect uv = s ? s->UVRect() : Rect{0, 0, 1, 1};
    for (DrawVertex& v : item.triangles) {
        // Flips within 0..1 before mapping into the rect, so an atlas sprite mirrors in place
        // instead of showing its neighbours.
        float u = flipX ? 1 - v.uv.x : v.uv.x, w = flipY ? 1 - v.uv.y : v.uv.y;
        v.uv = {uv.x + u * uv.width, uv.y + w * uv.height};
    }
    item.label = s ? s->name : sprite.substr(sprite.find_last_of("/#") == std::string::npos ? 0 : sprite.find_last_of("/#") + 1);
    item.objectLayer = object().layer;
    item.sortingLayer = sortingLayer;
    item.order = sortingOrder;
    ApplySortingGroup(object(), item);
    ApplySpriteEffects(object(), item);
}

void SceneFog::Fields(FieldVisitor& v) {
    v("fog", fog);
    v("color", color);
    v("start", start);
    v("end", end);
}

Color SceneFog::Apply(Color c, float d) const {
    if (!fog) return c;
    // The share of the original colour kept: start 0, end 300 and distance 75 give 0.75. When end
    // is not past start, fog becomes a hard step at end, which avoids dividing by zero.
    float f = end > start ? Clamp01((end - d) / (end - start)) : (d < end ? 1.0f : 0.0f);
    return {color.r + (c.r - color.r) * f, color.g + (c.g - color.g) * f, color.b + (c.b - color.b) * f, c.a};
}

}  // namespace eng
