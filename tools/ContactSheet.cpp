// Lays screenshots out on one sheet: a grid of thumbnails, each with its
// file name under it, so a reviewer sees a whole play-through at a glance.
//   qmh-sheet OUT.png TITLE SHOT.png...
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Fonts.h"

namespace {

// Sizes a sheet from the number of shots, then fills it cell by cell in reading order and saves it
// as a PNG. All drawing is done on software surfaces in memory, so no window is opened. A shot
// that fails to load keeps its cell, with a note in place of the picture, and the rest still go
// on.
constexpr int kThumbW = 384, kThumbH = 216, kPad = 12, kLabel = 26, kCols = 4, kTitle = 44;

// Draws one line of text, cut off at maxW pixels without an ellipsis. A missing font or a failed
// render simply leaves the text out.
void Label(SDL_Surface* sheet, const std::string& text, int x, int y, int px, int maxW) {
    TTF_Font* f = eng::fonts::Get(px, eng::fonts::kNormal);
    if (!f || text.empty()) return;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{235, 230, 215, 255});
    if (!s) return;
    SDL_Rect src{0, 0, std::min(s->w, maxW), s->h};
    SDL_Rect dst{x, y, src.w, src.h};
    SDL_BlitSurface(s, &src, sheet, &dst);
    SDL_FreeSurface(s);
}

}  // namespace

int main(int argc, char** argv) {
    // Shots are optional: with only OUT and TITLE the sheet has a title and one empty row.
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.png TITLE [SHOT.png...]\n", argv[0]);
        return 2;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<std::string> shots(argv + 3, argv + argc);
    // At least one column keeps the divisions by cols valid when there are no shots. Rows round
    // up: 5 shots give 4 columns and (5 + 3) / 4 = 2 rows.
    int n = int(shots.size()), cols = std::max(1, std::min(kCols, n)), rows = (n + cols - 1) / cols;
    // For those 5 shots the sheet is 12 + 4 * 396 = 1596 wide and 44 + 2 * 254 + 12 = 564 high.
    int w = kPad + cols * (kThumbW + kPad), h = kTitle + std::max(1, rows) * (kThumbH + kLabel + kPad) + kPad;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return 1;
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 38, 34, 30, 255));
    Label(sheet, argv[2], kPad, 8, 26, w - 2 * kPad);
    for (int i = 0; i < n; ++i) {
        int x = kPad + (i % cols) * (kThumbW + kPad), y = kTitle + (i / cols) * (kThumbH + kLabel + kPad);
        std::string name = std::filesystem::path(shots[size_t(i)]).stem().string();
        SDL_Surface* shot = IMG_Load(shots[size_t(i)].c_str());
        if (!shot) {
            std::fprintf(stderr, "%s: %s\n", shots[size_t(i)].c_str(), IMG_GetError());
            Label(sheet, name + " (unreadable)", x, y + kThumbH + 2, 18, kThumbW);
            continue;
        }
        // Fit the shot into its cell, keeping its shape.
        float scale = std::min(float(kThumbW) / float(shot->w), float(kThumbH) / float(shot->h));
        SDL_Rect dst{x, y, int(float(shot->w) * scale), int(float(shot->h) * scale)};
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
        if (rgba) {
            // Without blending, the shot's pixels replace the background, alpha included.
            SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(rgba, nullptr, sheet, &dst);
            SDL_FreeSurface(rgba);
        }
        SDL_FreeSurface(shot);
        Label(sheet, name, x, y + kThumbH + 2, 18, kThumbW);
    }
    // Only a failed save changes the exit code here; unreadable shots don't.
    int rc = IMG_SavePNG(sheet, argv[1]) == 0 ? 0 : 1;
    if (rc) std::fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError());
    SDL_FreeSurface(sheet);
    TTF_Quit();
    SDL_Quit();
    return rc;
}
