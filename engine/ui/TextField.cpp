/*
 * Edits one line of UTF-8 text and mirrors it into a Text component and a placeholder object. A
 * single static reference holds the focused field, so giving one field the focus takes it from
 * another. OnLateFrame feeds the frame's typed text and backspace to the focused field, and each
 * edit or focus change ends in Refresh, which rebuilds what is drawn.
 */
#include "engine/ui/TextField.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace eng {

ENG_REGISTER_COMPONENT(TextField, Component);

namespace {
Ref<TextField>& FocusedRef() {
    static Ref<TextField> focused;
    return focused;
}
// Bytes of the form 10xxxxxx follow a lead byte and never start a character.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

void TextField::Fields(FieldVisitor& v) {
    v("text", text);
    v("password", password);
    v("characterLimit", characterLimit);
    v("textComponent", textComponent);
    v("placeholder", placeholder);
}

void TextField::OnPointerDown(const PointerEvent&) {
    // OnLateFrame compares this frame number to tell a press on this field from one elsewhere, so
    // the press must arrive before OnLateFrame runs.
    pressedFrame_ = world().time().frameCount;
    Focus();
}

void TextField::OnLateFrame() {
    if (!IsFocused()) return;
    Input& in = world().input();
    // A press that began elsewhere this frame takes the focus away.
    if (in.FirstBeganTouch() && pressedFrame_ != world().time().frameCount) {
        Blur();
        return;
    }
    if (!in.TextThisFrame().empty()) Type(in.TextThisFrame());
    if (in.GetKeyDown("backspace")) Backspace();
}

void TextField::Focus() {
    if (!IsActiveAndEnabled()) return;
    TextField* before = Focused();
    if (before == this) return;
    // The reference moves before either Refresh, because the caret and the placeholder depend on
    // IsFocused.
    FocusedRef() = Ref<TextField>(this);
    if (before) before->Refresh();
    Refresh();
}

void TextField::Blur() {
    // A field without the focus stops here, so disabling it can't take the focus from another
    // field.
    if (!IsFocused()) return;
    FocusedRef() = nullptr;
    Refresh();
}

bool TextField::IsFocused() const { return Focused() == this; }
bool TextField::AnyFocused() { return Focused() != nullptr; }
TextField* TextField::Focused() { return FocusedRef().get(); }

// Going through Type applies the same filter and limit as typing. The argument is a copy, so Clear
// can't empty it even if it came from GetText.
void TextField::SetText(std::string t) {
    Clear();
    Type(t);
}

void TextField::Clear() {
    for (char& c : text) c = '\0';
    text.clear();
    Refresh();
}

void TextField::Type(const std::string& utf8) {
    // Control characters never enter a one-line field; nor does text past the limit.
    size_t length = Utf8Length(text);
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = utf8[i];
        // The lead byte gives the sequence length; 0 marks a byte that can't start a character.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool whole = n > 0 && i + n <= utf8.size();
        for (size_t k = 1; whole && k < n; ++k) whole = IsContinuation(utf8[i + k]);
        if (!whole) {
            ++i;  // a stray byte is not text
            continue;
        }
        bool control = n == 1 && (c < 0x20 || c == 0x7f);
        if (!control) {
            // A limit of zero or less means no limit. With a limit of 3 and "ab" in the field,
            // typing "cde" adds only "c".
            if (characterLimit > 0 && length >= size_t(characterLimit)) break;
            text.append(utf8, i, n);
            ++length;
        }
        i += n;
    }
    Refresh();
}

void TextField::Backspace() {
    if (text.empty()) return;
    // Steps back over continuation bytes to just after the lead byte, so a two-byte character goes
    // as a whole.
    size_t end = text.size();
    while (end > 0 && IsContinuation(text[end - 1])) --end;
    text.erase(end > 0 ? end - 1 : 0);
    Refresh();
}

std::string TextField::Shown() const {
    std::string shown;
    if (password) {
        for (size_t i = 0, n = Utf8Length(text); i < n; ++i) shown += "\u2022";
    } else {
        shown = text;
    }
    if (IsFocused()) shown += "|";
    return shown;
}

void TextField::Refresh() {
    if (Text* t = textComponent.get()) {
        t->richText = false;  // typed "<b>" is text, not a tag
        t->SetText(Shown());
    }
    // Focus hides the placeholder even while the field is still empty.
    if (Object* p = placeholder.get()) p->SetActive(text.empty() && !IsFocused());
}

}  // namespace eng
