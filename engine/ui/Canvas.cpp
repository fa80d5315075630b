/*
 * Works out how a UI subtree is scaled, ordered and faded by walking up the object tree. Nested
 * canvases take render mode and scale from their root, whose CanvasScaler computes the factor that
 * FitScreen uses to size it. Sorting order comes from the nearest override, and group settings are
 * combined from the object upwards.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace eng {

ENG_REGISTER_COMPONENT(Canvas, Component);
ENG_REGISTER_COMPONENT(CanvasScaler, Component);
ENG_REGISTER_COMPONENT(CanvasGroup, Component);

void Canvas::Fields(FieldVisitor& v) {
    v("renderMode", renderMode);
    v("sortingOrder", sortingOrder);
    v("overrideSorting", overrideSorting);
}

void Canvas::OnCreate() {
    // FitScreen writes the canvas size through a RectTransform, so one is added when the object
    // has none.
    if (!GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
    world().GetSystem<UISystem>().Attach(world());
}

bool Canvas::IsRoot() const {
    Object* p = transform().Parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

// IsRoot is false only when a parent with a canvas at or above it exists, so the loop can follow
// Parent() without a null check.
Canvas* Canvas::RootCanvas() {
    Canvas* c = this;
    while (!c->IsRoot()) c = c->transform().Parent()->GetComponentInParent<Canvas>();
    return c;
}

float Canvas::ScaleFactor() {
    Canvas* root = RootCanvas();
    if (root->renderMode == ERenderMode::WorldSpace) return 1;
    auto* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler) return 1;
    return scaler->ComputeScale(world().input().screenWidth, world().input().screenHeight);
}

// Stops at the first canvas with overrideSorting, this one included, or else at the root, whose
// order counts even without the flag.
int Canvas::EffectiveSortingOrder() {
    Canvas* c = this;
    while (!c->IsRoot() && !c->overrideSorting) c = c->transform().Parent()->GetComponentInParent<Canvas>();
    return c->sortingOrder;
}

void Canvas::FitScreen(int width, int height) {
    if (!IsRoot() || renderMode == ERenderMode::WorldSpace) return;
    float s = ScaleFactor();
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    // On a 1920 by 1080 screen with scale 1.5 the canvas is 1280 by 720 units, and the local scale
    // of 1.5 set below brings it back to full size.
    rt->sizeDelta = {width / s, height / s};
    transform().localRotation = Quat::Identity();
    transform().localScale = {s, s, 1};
    transform().SetPosition({width / 2.0f, height / 2.0f, 0});
}

void CanvasScaler::Fields(FieldVisitor& v) {
    v("uiScaleMode", uiScaleMode);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("scaleFactor", scaleFactor);
}

float CanvasScaler::ComputeScale(int width, int height) const {
    // A reference size that is not positive cannot be divided by, so it falls back to the fixed
    // factor, or to 1 if that is not positive either.
    if (uiScaleMode == EScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return scaleFactor > 0 ? scaleFactor : 1;
    float lw = std::log2(width / referenceResolution.x);
    float lh = std::log2(height / referenceResolution.y);
    // Blending logarithms balances opposite ratios: twice the reference width and half its height
    // give 1 and -1, which at a match of 0.5 average to 0, a scale of 1.
    return std::exp2(LerpUnclamped(lw, lh, Clamp01(matchWidthOrHeight)));
}

void CanvasGroup::Fields(FieldVisitor& v) {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
}

GroupState GroupStateOf(const Object& o) {
    GroupState s;
    for (const Object* x = &o; x; x = x->transform().Parent()) {
        bool stop = false;
        for (CanvasGroup* g : x->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            // The flag ends the walk only after all groups on this object are counted. A disabled
            // group is skipped whole, this flag included.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return s;
}

}  // namespace eng
