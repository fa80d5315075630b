/*
 * Sets outline and negative flags on other renderers' draw items, and builds a jagged bolt that is
 * drawn as its own polyline. The bolt is rebuilt on enabling and on a timer, and drawing reuses
 * the stored points in between.
 */
#include "engine/fx/SpriteEffects.h"

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace eng {

ENG_REGISTER_COMPONENT(SpriteOutline, Component);
ENG_REGISTER_COMPONENT(SpriteNegative, Component);
ENG_REGISTER_COMPONENT(SpriteLightning, Component);

void ApplySpriteEffects(const Object& o, DrawItem& item) {
    // Cleared first, so an effect that has been disabled leaves no flag behind on the item.
    item.outline = false;
    item.negative = false;
    for (auto* e : o.GetComponents<SpriteOutline>())
        if (e->IsActiveAndEnabled()) {
            item.outline = true;
            item.outlineColor = e->color;
        }
    for (auto* e : o.GetComponents<SpriteNegative>())
        if (e->IsActiveAndEnabled() && e->strength > 0) item.negative = true;
}

void SpriteLightning::OnEnable() {
    sinceKink_ = 0;
    Kink();
}

void SpriteLightning::OnFrame() {
    sinceKink_ += world().time().deltaTime;
    if (sinceKink_ >= refresh) {
        sinceKink_ = 0;
        Kink();
    }
}

void SpriteLightning::Kink() {
    int n = std::max(segments, 1);
    Vec3 a = transform().TransformPoint(from), b = transform().TransformPoint(to);
    Vec3 d = (b - a).Normalized();
    // The bolt's direction turned a quarter turn in the xy plane, so kinks push sideways and leave
    // z alone.
    Vec3 side{-d.y, d.x, 0};
    // The distribution needs its lower bound no higher than its upper, so jitter must not be
    // negative.
    std::uniform_real_distribution<float> off(-jitter, jitter);
    bolt_.clear();
    for (int i = 0; i <= n; ++i) {
        Vec3 p = Vec3::LerpUnclamped(a, b, static_cast<float>(i) / n);
        // Both end points are exempt, which keeps the bolt attached to them.
        if (i > 0 && i < n) p += side * off(rng_);
        bolt_.push_back(p);
    }
}

void SpriteLightning::CollectDraw(DrawList& list) {
    if (bolt_.size() < 2) return;
    DrawItem& item = list.Polyline(bolt_, width, color);
    item.objectLayer = object().layer;
    item.sortingLayer = sortingLayer;
    item.order = sortingOrder;
}

}  // namespace eng
