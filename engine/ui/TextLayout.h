// Rich text and line layout. Tags: <b>, <i>, <color=#RRGGBB[AA]|name>,
// <size=N> and their closing forms; anything else in angle brackets is
// plain text. Lines break at spaces and between CJK characters (never
// before closing punctuation or after an opening bracket), and at '\n'; a
// word wider than the box breaks between characters.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// One tag or one character (a whole UTF-8 sequence).
struct RichToken {
    bool tag = false;
    std::string text;
};
std::vector<RichToken> TokenizeRichText(std::string_view text, bool rich = true);
// The text with its first `visible` characters shown; tags before the
// next hidden character are kept whole.
std::string RevealPrefix(const std::vector<RichToken>& tokens, int visible);
int VisibleLength(const std::vector<RichToken>& tokens);
// A colour from "#RRGGBB", "#RRGGBBAA" or a name; false when unknown.
bool ParseColor(std::string_view s, Color& out);

struct TextRun {
    std::string text;
    float x = 0, width = 0;  // from the line's start
    float size = 0;
    int style = 0;           // fonts::Style bits
    Color color;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0, height = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    float width = 0, height = 0;
};

struct TextSettings {
    float size = 24;
    Color color = Color::Black();
    int style = 0;
    bool rich = true;
    bool wrap = true;
    float maxWidth = 1e9f;
    float lineSpacing = 1;
};

TextBlock LayoutText(std::string_view text, const TextSettings& s);

}  // namespace eng
