// Controls that take presses: buttons, toggles (with groups) and sliders.
// Authored events fire on a player's change and on the firing setters;
// the "WithoutNotify" setters change the value silently. A call in an
// authored change event without its own argument receives the new value.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerRoles.h"

namespace eng {

class Graphic;
class RectTransform;

class Selectable : public Component, public PointerRoles {
    ENG_COMPONENT(Selectable)
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // tinted when pressed or disabled; defaults to the graphic on the object

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnLateFrame() override;
    unsigned Roles() const override { return kPointerPress; }
    void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
    void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
    // Its own flag and every canvas group above it allow it.
    bool IsInteractable() const;
    void SetInteractable(bool on) { interactable = on; }

private:
    bool pressed_ = false;
};

class Button : public Selectable {
    ENG_COMPONENT(Button)
public:
    AuthoredEvent onClick;

    void Fields(FieldVisitor& v) override;
    void OnPointerClick(const PointerEvent&) override;
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // As a player's click: nothing when not interactable.
    void Click();

private:
    std::vector<std::function<void()>> listeners_;
};

class Toggle;

class ToggleGroup : public Component, public PointerRoles {
    ENG_COMPONENT(ToggleGroup)
public:
    bool allowSwitchOff = false;
    void Fields(FieldVisitor& v) override { v("allowSwitchOff", allowSwitchOff); }
    std::vector<Toggle*> Toggles() const;
    bool AnyTogglesOn() const;
    void SetAllTogglesOff();
};

class Toggle : public Selectable {
    ENG_COMPONENT(Toggle)
public:
    bool isOn = false;
    Ref<Graphic> graphic;  // shown while on
    Ref<ToggleGroup> group;
    AuthoredEvent onValueChanged;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnPointerClick(const PointerEvent&) override;
    // Fires the change event when the value changes, as a player's change does.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void AddListener(std::function<void(bool)> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }

private:
    void Set(bool on, bool notify);
    void UpdateGraphic();
    std::vector<std::function<void(bool)>> listeners_;
};

ENG_ENUM(ESliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

class Slider : public Selectable {
    ENG_COMPONENT(Slider)
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    ESliderDirection direction = ESliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value
    AuthoredEvent onValueChanged;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    unsigned Roles() const override { return kPointerPress | kPointerDrag; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * Clamp01(n)); }
    void AddListener(std::function<void(float)> fn) { listeners_.push_back(std::move(fn)); }

private:
    void Set(float v, bool notify);
    void FromPointer(Vec2 screen);
    void UpdateVisuals();
    std::vector<std::function<void(float)>> listeners_;
};

// Invokes an authored event; calls without an argument of their own get `value`.
void InvokeWithValue(const AuthoredEvent& e, const EventArg& value);

}  // namespace eng
