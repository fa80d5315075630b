/*
 * Lays out a text and turns the result into draw items. Populate asks Layout for lines, Layout
 * asks ResolvedFontSize for the size, and SettingsAt packs the fields for LayoutText, which does
 * the measuring. With best fit on, the size search lays the text out several times, so its answer
 * is kept in fitKey_ and fitSize_ until the key changes.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/render/Fonts.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_REGISTER_COMPONENT(Text, Graphic).Method("SetText", &Text::SetText);

namespace {
// The enum travels as an int, so the names in the table must stand in the same order as the
// TextAlign values; Populate relies on that order too.
TextAlign ReadAlign(FieldVisitor& v, TextAlign a) {
    static const EnumTable table("TextAlign",
                                 "UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight");
    int i = static_cast<int>(a);
    v.Enum("alignment", i, table);
    return static_cast<TextAlign>(i);
}
}  // namespace

// The canvas fingerprint in UISystem also reads these fields, so a new field that alters the
// layout has to be visited here, or a settled canvas won't notice its change.
void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", text);
    v("fontSize", fontSize);
    v("fontStyle", fontStyle);
    alignment = ReadAlign(v, alignment);
    v("wordWrap", wordWrap);
    v("richText", richText);
    v("bestFit", bestFit);
    v("minSize", minSize);
    v("maxSize", maxSize);
    v("lineSpacing", lineSpacing);
}

TextSettings Text::SettingsAt(float size, bool wrap, float width) const {
    TextSettings s;
    s.size = size;
    s.color = Color::White();  // the graphic's colour multiplies at draw time
    s.style = static_cast<int>(fontStyle);
    s.rich = richText;
    s.wrap = wrap;
    s.maxWidth = width;
    s.lineSpacing = lineSpacing;
    return s;
}

int Text::ResolvedFontSize() {
    if (!bestFit) return fontSize;
    RectTransform* rt = rectTransform();
    if (!rt) return fontSize;
    Vec2 box = rt->Size();
    std::string key = fmt::format("{}|{}|{}|{}|{}|{}|{}|{}", text, box.x, box.y, minSize, maxSize, wordWrap,
                                  static_cast<int>(fontStyle), lineSpacing);
    // fitKey_ starts empty and a built key holds separators, so the first call can't match.
    if (key == fitKey_) return fitSize_;
    // The largest size whose layout fits the rect, never below minSize.
    int lo = std::max(1, minSize), hi = std::max(lo, maxSize), best = lo;
    // Binary search, which assumes that a smaller size fits wherever a larger one does. With sizes
    // 10 to 40 and 30 the largest that fits, it tries 25, 33, 29, 31 and 30. When nothing fits,
    // best stays at the lower bound. Width is tested only without wrapping.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        TextBlock b = LayoutText(text, SettingsAt(float(mid), wordWrap, box.x));
        if (b.height <= box.y + 0.01f && (wordWrap || b.width <= box.x + 0.01f)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    fitKey_ = std::move(key);
    fitSize_ = best;
    return best;
}

TextBlock Text::Layout() {
    RectTransform* rt = rectTransform();
    float width = rt ? rt->Size().x : 1e9f;
    return LayoutText(text, SettingsAt(float(ResolvedFontSize()), wordWrap, width));
}

float Text::PreferredHeight() { return Layout().height; }

// Measures at fontSize even with best fit on. Newlines still split the text, so this is the widest
// line.
float Text::PreferredWidth() { return LayoutText(text, SettingsAt(float(fontSize), false, 1e9f)).width; }

void Text::Populate(DrawList& list, const DrawContext& ctx) {
    if (text.empty()) return;
    RectTransform* rt = rectTransform();
    Rect r = rt->GetRect();
    TextBlock block = Layout();
    int a = static_cast<int>(alignment);
    int col = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    // The y axis points up, so top is the block's upper edge. In a rect from 0 to 100 a block 40
    // high starts at 100, 70 or 40.
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + block.height) / 2 : r.y + block.height;
    float y = top;
    for (const TextLine& line : block.lines) {
        y -= line.height;
        float x0 = col == 0 ? r.x : col == 1 ? r.x + (r.width - line.width) / 2 : r.x + r.width - line.width;
        for (const TextRun& run : line.runs) {
            if (run.text.empty()) continue;
            Vec3 bl = transform().TransformPoint({x0 + run.x, y, 0});
            Vec3 tr = transform().TransformPoint({x0 + run.x + run.width, y + line.height, 0});
            DrawItem item;
            item.text = run.text;
            item.fontSize = run.size * ctx.scale;
            item.fontStyle = run.style;
            item.textColor = {run.color.r * ctx.color.r, run.color.g * ctx.color.g, run.color.b * ctx.color.b, run.color.a * ctx.color.a};
            // The run's place is already worked out above, so the item just starts at the left of
            // its own box.
            item.align = TextAlign::MiddleLeft;
            item.box = {bl.x, bl.y, tr.x - bl.x, tr.y - bl.y};
            item.depth = bl.z;
            Stamp(item, ctx);
            list.Add(std::move(item));
        }
    }
}

}  // namespace eng
