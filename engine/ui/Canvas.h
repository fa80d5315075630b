// Canvases (the roots of UI trees and drawing-order overrides), the
// scaler that fits a reference resolution to the screen, and canvas
// groups (alpha, interactable, blocks touches for a whole subtree).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerRoles.h"

namespace eng {

ENG_ENUM(ERenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);
ENG_ENUM(EScaleMode, ConstantPixelSize, ScaleWithScreenSize);

// A root canvas fills the screen (or sits in the world); a nested one with
// `overrideSorting` draws its subtree at its own sorting order.
class Canvas : public Component, public PointerRoles {
    ENG_COMPONENT(Canvas)
public:
    ERenderMode renderMode = ERenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;

    bool IsRoot() const;
    Canvas* RootCanvas();
    bool IsWorldSpace() { return RootCanvas()->renderMode == ERenderMode::WorldSpace; }
    // Canvas units to screen pixels.
    float ScaleFactor();
    // The sorting order that the elements under this canvas draw with.
    int EffectiveSortingOrder();
    // A root screen canvas covers the screen: position, scale and size.
    void FitScreen(int width, int height);
};

class CanvasScaler : public Component, public PointerRoles {
    ENG_COMPONENT(CanvasScaler)
public:
    EScaleMode uiScaleMode = EScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    // 0 matches the width, 1 the height, between blends (logarithmically).
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize

    void Fields(FieldVisitor& v) override;
    float ComputeScale(int width, int height) const;
};

class CanvasGroup : public Component, public PointerRoles {
    ENG_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Fields(FieldVisitor& v) override;
};

// Group effects on an object, combined over its ancestors.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const Object& o);

}  // namespace eng
