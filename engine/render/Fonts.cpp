/*
 * Finds the font file, keeps a few sized fonts open on it and measures text with them. All state
 * sits in the single State behind S(). The first Available or Get runs Search; Get then hands out
 * fonts by size, style and language, and Measure and LineHeight ask it, falling back to fixed
 * proportions of the size when it returns null. SetFontPath makes the next call search again.
 */
#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"

namespace eng::fonts {
namespace {

struct State {
    std::string language = "en";
    bool languageSet = false;  // until set, the device language of the running world
    std::string overridePath;
    bool searched = false;
    std::string regular, bold;  // files found
    // A few open fonts per face and style, each switched to the size asked
    // for: an open CJK face holds about 2.7 MB of tables, and texts ask for
    // many sizes (best fit tries each). A font switched to a size measures
    // and draws exactly as one opened at it. Never freed: fonts live until
    // the process ends.
    struct Slot {
        TTF_Font* font = nullptr;
        int px = 0;
        unsigned long lastUse = 0;
    };
    std::map<std::tuple<int, std::string>, std::vector<Slot>> open;
    unsigned long uses = 0;
};
constexpr size_t kFontsPerFace = 2;

State& S() {
    // Allocated and not deleted, so no destructor runs at exit while other static objects may
    // still ask for fonts.
    static State* s = new State();
    return *s;
}

const char* const kRegular[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

void Search() {
    State& s = S();
    if (s.searched) return;
    // Set before the work, so a failed search and its warnings are not repeated until SetFontPath
    // clears the flag.
    s.searched = true;
    std::string wanted = s.overridePath;
    if (wanted.empty())
        if (World* w = World::TryCurrent()) wanted = w->settings().GetString("fontPath");
    std::error_code ec;
    if (!wanted.empty()) {
        if (std::filesystem::is_regular_file(wanted, ec)) s.regular = wanted;
        else log::Warn("font \"{}\" not found; searching the system fonts", wanted);
    }
    for (const char* p : kRegular) {
        if (!s.regular.empty()) break;
        if (std::filesystem::is_regular_file(p, ec)) s.regular = p;
    }
    if (s.regular.empty()) {
        log::Warn("no font file found; texts are measured by estimate and not drawn");
        return;
    }
    std::string b = s.regular;
    // NotoSansCJK-Regular.ttc leads to NotoSansCJK-Bold.ttc beside it. Without such a file bold
    // stays empty and Get has the regular face thickened instead.
    if (auto at = b.find("-Regular"); at != std::string::npos) {
        b.replace(at, 8, "-Bold");
        if (std::filesystem::is_regular_file(b, ec)) s.bold = b;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log::Warn("font library failed to start: {}", TTF_GetError());
        // An empty path is what Available reads as "no font", so measuring falls back to the
        // estimate.
        s.regular.clear();
    }
}

// Face order inside the CJK collections: JP, KR, SC, TC, HK.
int FaceIndex(const std::string& file, const std::string& lang) {
    if (file.size() < 4 || file.substr(file.size() - 4) != ".ttc") return 0;
    if (lang == "ko") return 1;
    if (lang == "zh") return 2;
    return 0;
}

}  // namespace

void SetLanguage(std::string_view lang) {
    S().language = std::string(lang);
    S().languageSet = true;
}

const std::string& Language() {
    State& s = S();
    if (!s.languageSet)
        if (World* w = World::TryCurrent()) s.language = w->platform().deviceLanguage;
    return s.language;
}

void SetFontPath(std::string path) {
    State& s = S();
    s.overridePath = std::move(path);
    s.searched = false;
    s.regular.clear();
    s.bold.clear();
}

bool Available() {
    Search();
    return !S().regular.empty();
}

TTF_Font* Get(int px, int style) {
    if (!Available()) return nullptr;
    State& s = S();
    px = std::clamp(px, 1, 512);
    bool realBold = (style & kBold) && !s.bold.empty();
    const std::string& file = realBold ? s.bold : s.regular;
    const std::string& lang = Language();
    // The language is part of the key because one collection file opens a different face per
    // language.
    auto& slots = s.open[std::make_tuple(style, file + "|" + lang)];
    ++s.uses;
    for (auto& slot : slots)
        if (slot.px == px) {
            slot.lastUse = s.uses;
            return slot.font;
        }
    if (slots.size() >= kFontsPerFace) {
        // Once a face has its two fonts, the one unused for longest is resized. A pointer from an
        // earlier Get may be that very font, so finish with a font before asking for another size.
        // If resizing fails, one more font is opened below.
        auto& oldest = *std::min_element(slots.begin(), slots.end(), [](auto& a, auto& b) { return a.lastUse < b.lastUse; });
        if (TTF_SetFontSize(oldest.font, px) == 0) {
            oldest.px = px;
            oldest.lastUse = s.uses;
            return oldest.font;
        }
        log::Warn("font \"{}\" cannot take size {}: {}", file, px, TTF_GetError());
    }
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), px, FaceIndex(file, lang));
    if (!f) {
        log::Warn("font \"{}\" failed to open: {}", file, TTF_GetError());
        return nullptr;
    }
    int ttfStyle = TTF_STYLE_NORMAL;
    // The library thickens the glyphs only when no bold file serves the request; a real bold face
    // would otherwise be emboldened twice.
    if ((style & kBold) && !realBold) ttfStyle |= TTF_STYLE_BOLD;
    if (style & kItalic) ttfStyle |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(f, ttfStyle);
    slots.push_back({f, px, s.uses});
    return f;
}

float Measure(std::string_view utf8, float size, int style) {
    if (utf8.empty()) return 0;
    int px = std::max(1, int(std::lround(size)));
    if (TTF_Font* f = Get(px, style)) {
        int w = 0, h = 0;
        std::string text(utf8);
        // Fonts open at whole pixels, so the width is scaled back: size 12.4 is measured at 12 and
        // multiplied by 12.4 / 12.
        if (TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0) return w * (size / px);
    }
    // Estimate: Latin half a size wide, CJK a full size.
    float w = 0;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells the sequence length, so a character counts once: a Korean syllable
        // is three bytes and adds one full size.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        w += size * (len >= 3 ? 1.0f : 0.55f);
        i += len;
    }
    return w;
}

float LineHeight(float size) {
    int px = std::max(1, int(std::lround(size)));
    if (TTF_Font* f = Get(px, kNormal)) return TTF_FontLineSkip(f) * (size / px);
    return size * 1.25f;
}

}  // namespace eng::fonts
