/*
 * Turns a string with optional tags into measured lines of styled runs. TokenizeRichText splits it
 * into tags and characters, and LayoutText applies the tags through a style stack, groups the
 * characters into units that must stay together, and fills lines with them. RevealPrefix and
 * VisibleLength work on the same tokens, so a partly revealed text counts characters just as the
 * layout does. The parsing is lenient: unknown tags stay as text and bad values don't stop the
 * layout.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/render/Fonts.h"

namespace eng {

namespace {

// Takes a lead byte and gives the byte count of its sequence. A byte that can't lead one counts as
// 1, so the tokenizer always moves forward.
int Utf8Length(unsigned char c) { return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1; }

// Expects one character as cut by the tokenizer, and picks the decoding by its byte count. The
// bytes E3 81 82 give 0x3000 | 0x40 | 0x02 = 0x3042. A lone byte is returned as it is.
unsigned Codepoint(std::string_view ch) {
    auto u = [&](size_t i) { return static_cast<unsigned char>(ch[i]); };
    switch (ch.size()) {
        case 2: return (u(0) & 0x1f) << 6 | (u(1) & 0x3f);
        case 3: return (u(0) & 0x0f) << 12 | (u(1) & 0x3f) << 6 | (u(2) & 0x3f);
        case 4: return (u(0) & 0x07) << 18 | (u(1) & 0x3f) << 12 | (u(2) & 0x3f) << 6 | (u(3) & 0x3f);
        default: return ch.empty() ? 0 : u(0);
    }
}

// A plain threshold, so Hangul syllables and emoji above it also become units of their own. Quotes
// and ellipses in the lists below lie under it and stay inside ordinary words.
bool IsCJK(unsigned cp) { return cp >= 0x2E80; }

// Japanese and Chinese line-breaking rules: closing punctuation, small kana
// and the prolonged sound mark never start a line; opening brackets never
// end one.
bool NoLineStart(unsigned cp) {
    static constexpr unsigned kList[] = {
        0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF01, 0x30FB, 0x2026, 0x2025, 0x301C, 0xFF5E,
        0xFF09, 0x300D, 0x300F, 0x3011, 0x3015, 0x3009, 0x300B, 0xFF5D, 0xFF3D, 0x3017, 0x3019, 0x201D, 0x2019,
        0x30FC, 0x309D, 0x309E, 0x30FD, 0x30FE, 0x3005, 0xFF05,
        0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x3095, 0x3096,
        0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6,
    };
    return std::find(std::begin(kList), std::end(kList), cp) != std::end(kList);
}
bool NoLineEnd(unsigned cp) {
    static constexpr unsigned kList[] = {0xFF08, 0x300C, 0x300E, 0x3010, 0x3014, 0x3008, 0x300A,
                                         0xFF5B, 0xFF3B, 0x3016, 0x3018, 0x201C, 0x2018};
    return std::find(std::begin(kList), std::end(kList), cp) != std::end(kList);
}

// The body comes without its angle brackets. Opening color and size tags need at least one
// character after the equals sign, so "color=" is plain text while "color=x" is a tag, whatever
// the value means.
bool KnownTag(std::string_view body) {
    std::string_view name = body.substr(0, body.find('='));
    if (!name.empty() && name[0] == '/') return body.size() > 1 && (name == "/b" || name == "/i" || name == "/color" || name == "/size");
    if (name == "b" || name == "i") return body == name;
    if (name == "color" || name == "size") return body.size() > name.size() + 1;
    return false;
}

}  // namespace

// Joining the token texts gives back the input exactly, which RevealPrefix depends on.
std::vector<RichToken> TokenizeRichText(std::string_view text, bool rich) {
    std::vector<RichToken> out;
    for (size_t i = 0; i < text.size();) {
        if (rich && text[i] == '<') {
            size_t close = text.find('>', i + 1);
            // When the text up to the next '>' is no known tag, only the '<' is taken as a
            // character. In "a < b <b>" the real tag is therefore still found later.
            if (close != std::string_view::npos && KnownTag(text.substr(i + 1, close - i - 1))) {
                out.push_back({true, std::string(text.substr(i, close - i + 1))});
                i = close + 1;
                continue;
            }
        }
        // Clipped to what is left, so a sequence cut off at the end of the text can't run past it.
        size_t len = std::min<size_t>(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        out.push_back({false, std::string(text.substr(i, len))});
        i += len;
    }
    return out;
}

// Spaces and newlines count as characters here.
int VisibleLength(const std::vector<RichToken>& tokens) {
    return int(std::count_if(tokens.begin(), tokens.end(), [](const RichToken& t) { return !t.tag; }));
}

std::string RevealPrefix(const std::vector<RichToken>& tokens, int visible) {
    std::string out;
    int shown = 0;
    for (const RichToken& t : tokens) {
        // Stops at the first hidden character rather than after the last shown one, so tags
        // between them are kept. For "a<b>bc</b>", one visible character gives "a<b>" and two give
        // "a<b>b". Tags left open are fine for LayoutText.
        if (!t.tag && shown >= visible) break;
        if (!t.tag) ++shown;
        out += t.text;
    }
    return out;
}

// On failure out keeps its old value, so a color tag with an unknown name leaves the text in the
// surrounding colour.
bool ParseColor(std::string_view s, Color& out) {
    if (!s.empty() && s.front() == '"' && s.back() == '"' && s.size() >= 2) s = s.substr(1, s.size() - 2);
    if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
        // Called only after the digit check below, as strtol would quietly accept a partly valid
        // pair. "#FF8000" gives 1, about 0.502 and 0, with alpha 1.
        auto hex = [&](size_t at) { return std::strtol(std::string(s.substr(at, 2)).c_str(), nullptr, 16) / 255.0f; };
        for (size_t i = 1; i < s.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
        out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return true;
    }
    static const std::pair<const char*, Color> kNames[] = {
        {"black", {0, 0, 0, 1}}, {"white", {1, 1, 1, 1}}, {"red", {1, 0, 0, 1}}, {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}}, {"yellow", {1, 1, 0, 1}}, {"cyan", {0, 1, 1, 1}}, {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
    };
    for (auto& [name, c] : kNames)
        if (s == name) {
            out = c;
            return true;
        }
    return false;
}

// Works in two passes: the first gives each character its final style, the second builds lines
// from break units. Widths are in the units of the given font size, and the block's width is that
// of its widest line. Empty text gives no lines and zero height.
TextBlock LayoutText(std::string_view text, const TextSettings& s) {
    struct Style {
        float size;
        int style;
        Color color;
        bool operator==(const Style&) const = default;
    };
    struct Glyph {
        std::string ch;
        Style st;
    };
    // Characters with their styles, tags applied.
    std::vector<Glyph> glyphs;
    // The base entry has no counterpart in kinds, so kinds[i] belongs to stack[i + 1]. Closing
    // tags search kinds only, so the base is never removed and stack.back() is always valid.
    std::vector<Style> stack{{s.size, s.style, s.color}};
    std::vector<char> kinds;  // what each stack entry above the base was opened by
    for (const RichToken& t : TokenizeRichText(text, s.rich)) {
        if (!t.tag) {
            glyphs.push_back({t.text, stack.back()});
            continue;
        }
        std::string_view body(t.text);
        body = body.substr(1, body.size() - 2);
        if (body[0] == '/') {
            char kind = body[1];
            // Closes the innermost open tag of the same kind; a closing tag without a partner does
            // nothing.
            for (size_t i = kinds.size(); i-- > 0;)
                if (kinds[i] == kind) {
                    stack.erase(stack.begin() + long(i) + 1);
                    kinds.erase(kinds.begin() + long(i));
                    break;
                }
            continue;
        }
        // Starts from the current style, so nested tags add up: italic inside bold gives both
        // bits.
        Style next = stack.back();
        std::string_view value = body.find('=') == std::string_view::npos ? "" : body.substr(body.find('=') + 1);
        if (body == "b") next.style |= fonts::kBold;
        else if (body == "i") next.style |= fonts::kItalic;
        else if (body[0] == 'c') ParseColor(value, next.color);
        else if (body[0] == 's') next.size = std::max(1.0f, float(std::atof(std::string(value).c_str())));
        stack.push_back(next);
        kinds.push_back(body[0]);
    }

    TextBlock block;
    TextLine line;
    auto lineHeight = [&](const TextLine& l) {
        float h = 0;
        for (auto& r : l.runs) h = std::max(h, fonts::LineHeight(r.size));
        // A line without runs, such as one between two newlines, takes the height of the base
        // size.
        return (h > 0 ? h : fonts::LineHeight(s.size)) * s.lineSpacing;
    };
    // Closes the current line and starts an empty one. Runs emptied by the space trimming are
    // dropped first, so they can't affect the line's height.
    auto finish = [&] {
        while (!line.runs.empty() && line.runs.back().text.empty()) line.runs.pop_back();
        line.height = lineHeight(line);
        block.width = std::max(block.width, line.width);
        block.height += line.height;
        block.lines.push_back(std::move(line));
        line = {};
    };
    auto append = [&](const std::string& piece, const Style& st, float w) {
        // Neighbouring pieces of one style merge into a single run, and Text draws each non-empty
        // run as one item. A new run's x is the line width so far.
        if (!line.runs.empty() && line.runs.back().size == st.size && line.runs.back().style == st.style &&
            line.runs.back().color == st.color) {
            line.runs.back().text += piece;
            line.runs.back().width += w;
        } else {
            line.runs.push_back({piece, line.width, w, st.size, st.style, st.color});
        }
        line.width += w;
    };
    // Words: runs of glyphs without a break chance inside, one style each.
    size_t i = 0;
    while (i < glyphs.size()) {
        if (glyphs[i].ch == "\n") {
            finish();
            ++i;
            continue;
        }
        // One break unit from `at`: a space, a CJK character, or a run of other characters.
        auto unitEnd = [&](size_t at) {
            if (glyphs[at].ch == " " || IsCJK(Codepoint(glyphs[at].ch))) return at + 1;
            size_t e = at;
            while (e < glyphs.size() && glyphs[e].st == glyphs[at].st && glyphs[e].ch != " " && glyphs[e].ch != "\n" &&
                   !IsCJK(Codepoint(glyphs[e].ch)))
                ++e;
            return e;
        };
        // A unit is measured in one style, so a style change ends it even in the middle of a word.
        auto joinable = [&](size_t at) {
            return at < glyphs.size() && glyphs[at].st == glyphs[i].st && glyphs[at].ch != " " && glyphs[at].ch != "\n";
        };
        bool space = glyphs[i].ch == " ";
        size_t j = unitEnd(i);
        if (!space) {
            // An opening bracket holds on to what follows it; closing marks
            // stay with what comes before them.
            while (NoLineEnd(Codepoint(glyphs[j - 1].ch)) && joinable(j)) j = unitEnd(j);
            while (joinable(j) && NoLineStart(Codepoint(glyphs[j].ch))) ++j;
        }
        std::string word;
        for (size_t k = i; k < j; ++k) word += glyphs[k].ch;
        const Style& st = glyphs[i].st;
        float w = fonts::Measure(word, st.size, st.style);
        // The check for a non-empty line keeps a too-wide first word from leaving a blank line
        // above it. Spaces don't cause a break; they may hang over the edge.
        if (s.wrap && line.width > 0 && line.width + w > s.maxWidth && !space) {
            // Spaces before the break come off the line's width, or centred and right-aligned
            // lines would sit too far left.
            while (!line.runs.empty() && !line.runs.back().text.empty() && line.runs.back().text.back() == ' ') {
                auto& r = line.runs.back();
                r.text.pop_back();
                float sw = fonts::Measure(" ", r.size, r.style);
                r.width -= sw;
                line.width -= sw;
            }
            finish();
        }
        if (space && line.width == 0 && !block.lines.empty() && s.wrap) {
            i = j;  // no leading space on a wrapped line
            continue;
        }
        // Such a word already starts on a fresh line because of the break above. With characters
        // 30 wide and a box of 100, three fit at 90 and the fourth would reach 120, so it opens
        // the next line. A single character wider than the box is left to overflow.
        if (s.wrap && w > s.maxWidth && j - i > 1) {
            // A word wider than the box: break it between characters.
            for (size_t k = i; k < j; ++k) {
                float cw = fonts::Measure(glyphs[k].ch, st.size, st.style);
                if (line.width > 0 && line.width + cw > s.maxWidth) finish();
                append(glyphs[k].ch, st, cw);
            }
        } else {
            append(word, st, w);
        }
        i = j;
    }
    // A final newline gives one more, empty line: "a\n" has two lines.
    if (!line.runs.empty() || (!glyphs.empty() && glyphs.back().ch == "\n")) finish();
    return block;
}

}  // namespace eng
