// Every picture file the engine reads goes through here. A resource path
// names an SVG file (preferred) or a PNG: "Graphic/Door" is
// Resources/Graphic/Door.svg, else Resources/Graphic/Door.png. An SVG is
// rasterised at the scale it is drawn, so it stays sharp at any size.
#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

struct SDL_Surface;

namespace eng {

class Assets;

// The picture file for a resource path, if the pack has one.
std::optional<std::filesystem::path> ResolvePicture(const Assets& assets, std::string_view path);
bool IsScalablePicture(const std::filesystem::path& file);
// The picture's natural size in pixels: a PNG's header, an SVG's width and
// height (or its viewBox). False when the file is neither or says no size.
bool PictureSize(const std::filesystem::path& file, int& width, int& height);
// The decoded picture as an RGBA32 surface the caller frees; an SVG is
// rasterised at `scale` times its natural size (clamped to a sane range).
// Null and a log line when the file cannot be read.
SDL_Surface* DecodePicture(const std::filesystem::path& file, float scale = 1);

}  // namespace eng
