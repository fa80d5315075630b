// Vertical and horizontal layout groups, per-child layout hints, and the
// fitter that sizes a rect to its content (a list that grows as rows are
// added). Defaults suit a list: children take the group's width (height
// for a row) and keep their own length along the stacking direction.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Draw.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerRoles.h"

namespace eng {

class RectTransform;

class LayoutElement : public Component, public PointerRoles {
    ENG_COMPONENT(LayoutElement)
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;  // negative: not set
    float preferredHeight = -1;
    void Fields(FieldVisitor& v) override;
};

class LayoutGroup : public Component, public PointerRoles {
    ENG_COMPONENT(LayoutGroup)
public:
    int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    float spacing = 0;
    TextAlign childAlignment = TextAlign::UpperLeft;
    // Along the stacking direction (main) and across it (cross).
    bool childControlMain = false;
    bool childControlCross = true;
    bool childForceExpandMain = false;
    bool childForceExpandCross = true;

    void Fields(FieldVisitor& v) override;
    virtual bool Vertical() const = 0;
    Vec2 PreferredSize();
    // Places the children; the UI system calls it before the rects apply.
    void Arrange();
};

class VerticalLayoutGroup : public LayoutGroup {
    ENG_COMPONENT(VerticalLayoutGroup)
public:
    bool Vertical() const override { return true; }
};

class HorizontalLayoutGroup : public LayoutGroup {
    ENG_COMPONENT(HorizontalLayoutGroup)
public:
    bool Vertical() const override { return false; }
};

ENG_ENUM(EFitMode, Unconstrained, PreferredSize);

class ContentSizeFitter : public Component, public PointerRoles {
    ENG_COMPONENT(ContentSizeFitter)
public:
    EFitMode horizontalFit = EFitMode::Unconstrained;
    EFitMode verticalFit = EFitMode::PreferredSize;
    void Fields(FieldVisitor& v) override;
    void Fit();
};

// What a rect would like to be: its layout hints, its group's content, its text, else its size.
Vec2 PreferredSizeOf(RectTransform& rt);

}  // namespace eng
