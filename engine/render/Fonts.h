// The game's one font: a CJK-capable face from the system's font package
// (Korean, Japanese, Simplified Chinese and Latin), the face picked per
// language where the package ships per-language variants. Layout and
// drawing measure with the same font, so headless and window agree.
// The "fontPath" setting names another file; without any font file a
// fixed-width estimate stands in and texts still lay out.
#pragma once
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace eng::fonts {

enum Style { kNormal = 0, kBold = 1, kItalic = 2 };

// "ko", "ja", "zh" or "en"; picks the face for that script. Until set,
// the running world's device language.
void SetLanguage(std::string_view lang);
const std::string& Language();
// Overrides the font file (tests, settings); empty goes back to the search.
void SetFontPath(std::string path);
bool Available();

// A font at a pixel size; null when no font file was found.
TTF_Font* Get(int pixelSize, int style);
// Width of a run of text in pixels at `size`.
float Measure(std::string_view utf8, float size, int style);
// Distance between two baselines at `size`.
float LineHeight(float size);

}  // namespace eng::fonts
