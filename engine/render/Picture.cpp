/*
 * Finds picture files, reads their size without decoding them, and decodes them to RGBA32
 * surfaces. The .svg extension alone decides the route: an SVG is sized from its opening tag and
 * rasterised, while any other file is sized as a PNG and decoded by the library's general loader.
 * The size read from an SVG is also what DecodePicture scales from.
 */
#include "engine/render/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/SdlLibs.h"

namespace eng {

namespace {

// The largest side a rasterised SVG may have, whatever a scene asks.
constexpr int kMaxSide = 4096;

bool ReadPngHeaderSize(const std::filesystem::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (h[i] != sig[i]) return false;
    // PNG stores the width at byte 16 and the height at byte 20, highest byte first: 00 00 01 00
    // is 256.
    auto be = [&](int at) { return int(h[at]) << 24 | int(h[at + 1]) << 16 | int(h[at + 2]) << 8 | int(h[at + 3]); };
    width = be(16);
    height = be(20);
    return width > 0 && height > 0;
}

// The opening <svg ...> tag of a file, read from its first few kilobytes.
std::string SvgTag(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(8192, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(size_t(in.gcount()));
    auto start = head.find("<svg");
    if (start == std::string::npos) return {};
    auto end = head.find('>', start);
    return head.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::optional<std::string> Attribute(const std::string& tag, const char* name) {
    std::smatch m;
    // The whitespace required before the name keeps "width" from matching the end of
    // "stroke-width".
    std::regex re(std::string("\\s") + name + "\\s*=\\s*[\"']([^\"']*)[\"']");
    if (!std::regex_search(tag, m, re)) return std::nullopt;
    return m[1].str();
}

// A length in pixels ("200", "200px"); 0 for anything else (percentages, ems).
int Pixels(const std::optional<std::string>& v) {
    if (!v) return 0;
    char* end = nullptr;
    double d = std::strtod(v->c_str(), &end);
    std::string unit(end);
    // strtod stops at the first character it cannot use, so the rest is the unit: "200px" passes,
    // "50%" and "2em" give 0. Written as !(d > 0), the test rejects NaN as well.
    if (!(unit.empty() || unit == "px") || !(d > 0) || d > 1e5) return 0;
    return int(std::lround(d));
}

bool ReadSvgSize(const std::filesystem::path& file, int& width, int& height) {
    std::string tag = SvgTag(file);
    if (tag.empty()) return false;
    int w = Pixels(Attribute(tag, "width")), h = Pixels(Attribute(tag, "height"));
    // One unusable side is enough to take both from the viewBox, so the two share a source.
    // "0,0,24,24" gives 24 by 24.
    if (w <= 0 || h <= 0) {
        if (auto vb = Attribute(tag, "viewBox")) {
            double x = 0, y = 0, vw = 0, vh = 0;
            std::string s = *vb;
            std::replace(s.begin(), s.end(), ',', ' ');
            if (std::sscanf(s.c_str(), "%lf %lf %lf %lf", &x, &y, &vw, &vh) == 4 && vw > 0 && vh > 0 && vw < 1e5 && vh < 1e5) {
                w = int(std::lround(vw));
                h = int(std::lround(vh));
            }
        }
    }
    if (w <= 0 || h <= 0) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace

std::optional<std::filesystem::path> ResolvePicture(const Assets& assets, std::string_view path) {
    return assets.Resolve(path, {".svg", ".png"});
}

bool IsScalablePicture(const std::filesystem::path& file) { return file.extension() == ".svg"; }

bool PictureSize(const std::filesystem::path& file, int& width, int& height) {
    return IsScalablePicture(file) ? ReadSvgSize(file, width, height) : ReadPngHeaderSize(file, width, height);
}

SDL_Surface* DecodePicture(const std::filesystem::path& file, float scale) {
    const sdllib::Image* img = sdllib::ImageLib();
    if (!img) return nullptr;
    SDL_Surface* raw = nullptr;
    if (IsScalablePicture(file)) {
        int w = 0, h = 0;
        if (!ReadSvgSize(file, w, h)) {
            log::Warn("picture {} has no size in pixels", file.string());
            return nullptr;
        }
        // Whatever the scale, the raster stays between one pixel and kMaxSide on its longer side.
        float s = std::isfinite(scale) && scale > 0 ? scale : 1.0f;
        // A 100x50 picture at scale 60 is held to 4096 / 100 = 40.96 and comes out 4096 pixels
        // wide.
        s = std::min(s, float(kMaxSide) / float(std::max(w, h)));
        int width = std::max(1, int(std::ceil(float(w) * s)));
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            // Height 0 lets the library derive it from the width and keep the proportions. The
            // loader leaves the stream open, so it is closed here.
            raw = img->IMG_LoadSizedSVG_RW(rw, width, 0);
            SDL_RWclose(rw);
        }
    } else {
        raw = img->IMG_Load(file.c_str());
    }
    if (!raw) {
        log::Warn("picture {} could not be read: {}", file.string(), SDL_GetError());
        return nullptr;
    }
    // The copy gives callers one pixel layout whatever the file held; SceneRenderer::Picture edits
    // single bytes on that footing.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return s;
}

}  // namespace eng
