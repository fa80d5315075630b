/*
 * Gathers what a UI element needs in order to be drawn. CollectDraw finds the canvas, combines
 * colour, clip and scale into a DrawContext, leaves early when nothing would show, and passes the
 * context to the subclass's Populate. Stamp copies the shared parts of that context onto a draw
 * item.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace eng {

ENG_REGISTER_COMPONENT(Graphic, Component);
ENG_REGISTER_COMPONENT(Mask, Component);

void Graphic::Fields(FieldVisitor& v) {
    v("color", color);
    v("catchTouches", catchTouches);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    // Boxes that do not overlap give a zero size, not an empty optional, which would mean no
    // clipping. Spans 0 to 10 and 20 to 30 give width max(0, 10 - 20) = 0.
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::optional<Rect> ClipOf(const Object& o) {
    std::optional<Rect> clip;
    // The walk starts at the parent, so a mask does not clip its own graphic.
    for (const Object* p = o.transform().Parent(); p; p = p->transform().Parent()) {
        auto* m = p->GetComponent<Mask>();
        auto* rt = p->GetComponent<RectTransform>();
        if (m && m->Enabled() && rt) clip = Intersect(clip, rt->ScreenRect());
    }
    return clip;
}

void Graphic::Stamp(DrawItem& item, const DrawContext& ctx) const {
    item.space = ctx.space;
    item.objectLayer = object().layer;
    item.sortingLayer = sortingOrder;
    item.order = drawOrder;
    item.clip = ctx.clip;
}

void Graphic::CollectDraw(DrawList& list) {
    Canvas* canvas = object().GetComponentInParent<Canvas>();
    if (!canvas || !rectTransform()) return;
    // This hides only the mask's own picture; ClipOf ignores showMaskGraphic, so the children are
    // still clipped.
    if (auto* m = GetComponent<Mask>(); m && m->Enabled() && !m->showMaskGraphic) return;
    DrawContext ctx;
    Canvas* root = canvas->RootCanvas();
    ctx.space = root->renderMode == ERenderMode::WorldSpace ? DrawSpace::World : DrawSpace::Screen;
    GroupState g = GroupStateOf(object());
    // Only alpha takes the group factor: 0.8 with a tint alpha of 1 under a group at 0.5 draws at
    // 0.4.
    ctx.color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * g.alpha};
    if (ctx.color.a <= 0) return;
    ctx.clip = ClipOf(object());
    if (ctx.clip && (ctx.clip->width <= 0 || ctx.clip->height <= 0)) return;
    ctx.scale = transform().LossyScale().y;
    Populate(list, ctx);
}

}  // namespace eng
