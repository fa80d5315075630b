// A UI text: size, colour, alignment, word wrap, rich-text tags, best fit
// between a minimum and a maximum size, and its measured size.
#pragma once
#include <string>

#include "engine/core/Draw.h"
#include "engine/core/Enum.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace eng {

ENG_ENUM(EFontStyle, Normal, Bold, Italic, BoldAndItalic);

class Text : public Graphic {
    ENG_COMPONENT(Text)
public:
    Text() { color = Color::Black(); catchTouches = false; }

    std::string text;
    int fontSize = 24;
    EFontStyle fontStyle = EFontStyle::Normal;
    TextAlign alignment = TextAlign::UpperLeft;
    bool wordWrap = true;
    bool richText = true;
    bool bestFit = false;
    int minSize = 10;  // best fit never goes below this
    int maxSize = 40;
    float lineSpacing = 1;

    void Fields(FieldVisitor& v) override;

    void SetText(std::string t) { text = std::move(t); }
    const std::string& GetText() const { return text; }
    // The size the text draws at: fontSize, or the best fit for its rect.
    int ResolvedFontSize();
    // Height of the laid-out text at the rect's width.
    float PreferredHeight();
    // Width of the text laid out on unbroken lines.
    float PreferredWidth();
    // The layout at the resolved size inside the rect's width.
    TextBlock Layout();

protected:
    void Populate(DrawList& list, const DrawContext& ctx) override;

private:
    TextSettings SettingsAt(float size, bool wrap, float width) const;
    std::string fitKey_;
    int fitSize_ = 0;
};

}  // namespace eng
