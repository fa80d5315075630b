// A screenshot read back as RGBA pixels, rows from the top.
#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

namespace qmhtest {

struct Pixels {
    SDL_Surface* s = nullptr;
    explicit Pixels(const std::filesystem::path& p) {
        if (SDL_Surface* raw = IMG_Load(p.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Pixels() { if (s) SDL_FreeSurface(s); }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;
    const Uint8* At(int x, int y) const { return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4; }
};

}  // namespace qmhtest
