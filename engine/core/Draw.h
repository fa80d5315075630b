// What drawing components hand to the renderer each frame: triangles with
// an optional picture, or a text run, in world units or canvas pixels.
// The renderer sorts and rasterises them; a picture missing from the pack
// draws as a box with its label.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct DrawVertex {
    Vec3 position;
    Vec2 uv;
    Color color = Color::White();
};

enum class DrawSpace { World, Screen };
enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct DrawItem {
    DrawSpace space = DrawSpace::World;
    int objectLayer = 0;     // cameras cull by object layer
    int sortingLayer = 0;    // world: sorting layer, then order, then depth
    int order = 0;
    float depth = 0;
    std::string texture;     // resource path or sprite name; empty for a solid colour
    std::string label;       // shown when the picture is missing
    std::vector<DrawVertex> triangles;  // three vertices a triangle
    // Text runs (triangles unused): laid out inside `box`.
    std::string text;
    float fontSize = 0;
    Color textColor = Color::Black();
    int fontStyle = 0;       // 1 bold, 2 italic
    TextAlign align = TextAlign::MiddleCenter;
    Rect box;
    std::optional<Rect> clip;  // masks: nothing is drawn outside
    bool outline = false;      // sprite effects
    Color outlineColor = Color::White();
    bool negative = false;
};

class DrawList {
public:
    void Add(DrawItem item) { items_.push_back(std::move(item)); }
    // An axis-aligned picture or box from four corners (bottom-left, top-left, top-right, bottom-right).
    DrawItem& Quad(const Vec3 corners[4], Color color, std::string texture = {}, DrawSpace space = DrawSpace::World);
    // A strip of `width` along the points.
    DrawItem& Polyline(const std::vector<Vec3>& points, float width, Color color, bool loop = false);
    std::vector<DrawItem>& Items() { return items_; }
    void Clear() { items_.clear(); }

private:
    std::vector<DrawItem> items_;
};

// Components that draw inherit this beside eng::Component; the renderer
// asks every live one each frame.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void CollectDraw(DrawList& list) = 0;
};

}  // namespace eng
