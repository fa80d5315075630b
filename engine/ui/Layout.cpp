/*
 * Measures UI rects by their content and places a group's children in a column or row.
 * PreferredSizeOf and LayoutGroup::PreferredSize call each other, so nested groups are measured
 * from the innermost out. Arrange fixes the sizes across the stack before those along it, then
 * writes sizeDelta and anchoredPosition; the local positions change later, in
 * RectTransform::Apply. Fit uses the same measurement to size a rect to what it holds.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

ENG_REGISTER_COMPONENT(LayoutElement, Component);
ENG_REGISTER_COMPONENT(LayoutGroup, Component);
ENG_REGISTER_COMPONENT(VerticalLayoutGroup, LayoutGroup);
ENG_REGISTER_COMPONENT(HorizontalLayoutGroup, LayoutGroup);
ENG_REGISTER_COMPONENT(ContentSizeFitter, Component);

void LayoutElement::Fields(FieldVisitor& v) {
    v("ignoreLayout", ignoreLayout);
    v("preferredWidth", preferredWidth);
    v("preferredHeight", preferredHeight);
}

void LayoutGroup::Fields(FieldVisitor& v) {
    v("paddingLeft", paddingLeft);
    v("paddingRight", paddingRight);
    v("paddingTop", paddingTop);
    v("paddingBottom", paddingBottom);
    v("spacing", spacing);
    // The names must stand in the order of TextAlign's values, since the number is cast straight
    // across. Arrange also relies on the rows of three.
    static const EnumTable align("TextAlign",
                                 "UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight");
    int a = static_cast<int>(childAlignment);
    v.Enum("childAlignment", a, align);
    childAlignment = static_cast<TextAlign>(a);
    v("childControlMain", childControlMain);
    v("childControlCross", childControlCross);
    v("childForceExpandMain", childForceExpandMain);
    v("childForceExpandCross", childForceExpandCross);
}

void ContentSizeFitter::Fields(FieldVisitor& v) {
    v("horizontalFit", horizontalFit);
    v("verticalFit", verticalFit);
}

namespace {
std::vector<RectTransform*> LayoutChildren(const Object& o) {
    std::vector<RectTransform*> out;
    for (size_t i = 0; i < o.transform().ChildCount(); ++i) {
        Object* c = o.transform().Child(i);
        if (!c->ActiveSelf() || c->IsDestroying()) continue;
        auto* rt = c->GetComponent<RectTransform>();
        auto* le = c->GetComponent<LayoutElement>();
        // A disabled LayoutElement is treated as absent, so its ignoreLayout no longer keeps the
        // child out.
        if (rt && !(le && le->Enabled() && le->ignoreLayout)) out.push_back(rt);
    }
    return out;
}
float Axis(Vec2 v, int a) { return a == 0 ? v.x : v.y; }
}  // namespace

Vec2 PreferredSizeOf(RectTransform& rt) {
    Vec2 size = rt.Size();
    // An enabled group wins over a text on the same object. The hints below then override each
    // axis by itself: width 120 with height -1 fixes the width and leaves the height to the
    // content. Zero counts as set.
    if (auto* g = rt.GetComponent<LayoutGroup>(); g && g->Enabled()) size = g->PreferredSize();
    else if (auto* t = rt.GetComponent<Text>(); t && t->Enabled()) size = {t->PreferredWidth(), t->PreferredHeight()};
    if (auto* le = rt.GetComponent<LayoutElement>(); le && le->Enabled()) {
        if (le->preferredWidth >= 0) size.x = le->preferredWidth;
        if (le->preferredHeight >= 0) size.y = le->preferredHeight;
    }
    return size;
}

// Three rows of height 30 with spacing 5 and 10 of padding above and below give 90 + 10 + 20 =
// 120. Axes the group does not control count at their current size.
Vec2 LayoutGroup::PreferredSize() {
    int main = Vertical() ? 1 : 0;
    float sum = 0, widest = 0;
    auto kids = LayoutChildren(object());
    for (RectTransform* c : kids) {
        Vec2 p = PreferredSizeOf(*c), cur = c->Size();
        sum += childControlMain ? Axis(p, main) : Axis(cur, main);
        widest = std::max(widest, childControlCross ? Axis(p, 1 - main) : Axis(cur, 1 - main));
    }
    // With no children the unsigned size() - 1 would wrap to a huge number; the group then
    // measures as its padding alone.
    if (kids.size() > 1) sum += spacing * float(kids.size() - 1);
    float padMain = Vertical() ? paddingTop + paddingBottom : paddingLeft + paddingRight;
    float padCross = Vertical() ? paddingLeft + paddingRight : paddingTop + paddingBottom;
    return Vertical() ? Vec2{widest + padCross, sum + padMain} : Vec2{sum + padMain, widest + padCross};
}

void LayoutGroup::Arrange() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    auto kids = LayoutChildren(object());
    if (kids.empty()) return;
    int main = Vertical() ? 1 : 0, cross = 1 - main;
    Vec2 size = rt->Size();
    float avail[2] = {size.x - paddingLeft - paddingRight, size.y - paddingTop - paddingBottom};
    int a = static_cast<int>(childAlignment);
    // Column and row become fractions of the free space: MiddleRight is 5, so 5 % 3 = 2 gives 1
    // and 5 / 3 = 1 gives 0.5.
    float colF = (a % 3) * 0.5f, rowF = (a / 3) * 0.5f;
    float mainF = Vertical() ? rowF : colF, crossF = Vertical() ? colF : rowF;

    // Cross sizes first: a text's height depends on the width it gets.
    std::vector<float> crossSizes, mainSizes;
    for (RectTransform* c : kids) {
        float cs = Axis(c->Size(), cross);
        if (childControlCross) cs = childForceExpandCross ? avail[cross] : std::min(Axis(PreferredSizeOf(*c), cross), avail[cross]);
        // With both anchors on the parent's top left corner the stretch term in Size() is zero, so
        // sizeDelta is the whole size and positions count from that corner. The cross size is read
        // above, before this changes it.
        c->anchorMin = c->anchorMax = {0, 1};
        Vec2 cur = c->Size();
        c->sizeDelta = cross == 0 ? Vec2{cs, cur.y} : Vec2{cur.x, cs};
        crossSizes.push_back(cs);
    }
    float total = spacing * float(kids.size() - 1);
    for (RectTransform* c : kids) {
        float m = childControlMain ? Axis(PreferredSizeOf(*c), main) : Axis(c->Size(), main);
        mainSizes.push_back(m);
        total += m;
    }
    // Negative when the children overflow; nothing is shrunk, and the stack starts at the padding
    // edge. With 300 available, two children of 100 and spacing 20, extra is 80 and forced
    // expansion makes each slot 140.
    float extra = avail[main] - total;
    std::vector<float> slots = mainSizes;
    if (childForceExpandMain && extra > 0) {
        for (float& s : slots) s += extra / float(kids.size());
        extra = 0;
    }
    float pos = std::max(0.0f, extra) * mainF;
    for (size_t i = 0; i < kids.size(); ++i) {
        RectTransform* c = kids[i];
        float ms = childControlMain ? slots[i] : mainSizes[i];
        // A child that keeps its own length is aligned inside its slot: 100 in a slot of 140,
        // centred, starts 20 in.
        float inSlot = (slots[i] - ms) * mainF;
        float crossOff = (avail[cross] - crossSizes[i]) * crossF;
        float w = Vertical() ? crossSizes[i] : ms, h = Vertical() ? ms : crossSizes[i];
        float left = Vertical() ? paddingLeft + crossOff : paddingLeft + pos + inSlot;
        float fromTop = Vertical() ? paddingTop + pos + inSlot : paddingTop + crossOff;
        c->sizeDelta = {w, h};
        // Absorbs any move made by code before the position is overwritten. Otherwise the next
        // Apply would add that move on top of the layout's position.
        c->Sync();
        // The anchored position is the pivot's, with y upwards: left 10 and width 100 at pivot 0.5
        // give x = 60, fromTop 20 and height 40 give y = -40.
        c->anchoredPosition = {left + w * c->pivot.x, -fromTop - h * (1 - c->pivot.y)};
        pos += slots[i] + spacing;
    }
}

void ContentSizeFitter::Fit() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vec2 p = PreferredSizeOf(*rt);
    // SetSize allows for the anchors, so a stretched rect also ends up at the preferred size. An
    // unconstrained axis is left as it is.
    if (horizontalFit == EFitMode::PreferredSize) rt->SetSize(0, p.x);
    if (verticalFit == EFitMode::PreferredSize) rt->SetSize(1, p.y);
}

}  // namespace eng
