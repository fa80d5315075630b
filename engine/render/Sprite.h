// Sprites and atlases by resource path. "Graphic/Door" is the whole
// picture Resources/Graphic/Door.svg (or .png); "Graphic/Chars#Smile" is the sprite
// "Smile" of the atlas Resources/Graphic/Chars.json, which lists rects on
// its picture:
//   {"texture": "Graphic/Chars", "pixelsPerUnit": 100,
//    "sprites": {"Smile": {"rect": [x, y, w, h], "pivot": [0.5, 0.5]}}}
// Rects count pixels from the picture's bottom-left corner.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class Assets;

struct Sprite {
    std::string name;
    std::string texture;  // resource path of the picture
    Rect rect;            // pixels within the picture
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    int textureWidth = 0;
    int textureHeight = 0;

    Vec2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // Texture coordinates of the rect's corners, origin bottom-left.
    Rect UVRect() const;
};

struct SpriteAtlas {
    std::string path;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    // Null and a log line when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
};

// A sprite by reference ("path" or "atlasPath#name"); null and a log line when missing.
std::shared_ptr<Sprite> LoadSprite(Assets& assets, std::string_view ref);

}  // namespace eng
