// A one-line text input: a tap focuses it, typed UTF-8 text (the window
// backend's text input) goes to the focused field, backspace removes the
// last character, and a password field draws bullets. One field at most
// has the focus; a tap anywhere else, or the field going away, drops it.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerRoles.h"

namespace eng {

class Text;

class TextField : public Component, public PointerRoles {
    ENG_COMPONENT(TextField)
public:
    std::string text;
    bool password = false;
    int characterLimit = 128;  // in characters
    Ref<Text> textComponent;   // draws the text (bullets for a password) and the caret
    Ref<Object> placeholder;   // shown while the field is empty and not focused

    void Fields(FieldVisitor& v) override;
    void OnCreate() override { Refresh(); }
    unsigned Roles() const override { return kPointerPress; }
    void OnPointerDown(const PointerEvent&) override;
    void OnLateFrame() override;
    void OnDisable() override { Blur(); }
    void OnDestroy() override { Blur(); }

    void Focus();
    void Blur();
    bool IsFocused() const;
    void SetText(std::string t);
    const std::string& GetText() const { return text; }
    // Empties the text, its old bytes overwritten first (a password is not left in memory).
    void Clear();
    // What the field draws now, caret included.
    std::string Shown() const;

    static bool AnyFocused();
    static TextField* Focused();

private:
    void Type(const std::string& utf8);
    void Backspace();
    void Refresh();
    std::int64_t pressedFrame_ = -1;
};

// The number of UTF-8 characters (lead bytes) in s.
size_t Utf8Length(const std::string& s);

}  // namespace eng
