// World drawing components: sprite renderers (sorting layer and order,
// drawing-order groups and sprite effects from engine/fx) and the scene's
// linear fog.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Draw.h"

namespace eng {

struct Sprite;

class SpriteRenderer : public Component, public Drawable {
    ENG_COMPONENT(SpriteRenderer)
public:
    std::string sprite;  // "Graphic/Door" or "Graphic/Chars#Smile"; missing draws a labelled box
    Color color = Color::White();
    bool flipX = false, flipY = false;
    int sortingLayer = 0;
    int sortingOrder = 0;

    void Fields(FieldVisitor& v) override;
    void CollectDraw(DrawList& list) override;
    void SetSprite(std::shared_ptr<Sprite> s);
    const Sprite* GetSprite();
    // World size: the sprite's, or one unit square without one.
    Vec2 Size();
    // The picture's four corners in world space, as drawn.
    void WorldCorners(Vec3 (&corners)[4]);

private:
    std::shared_ptr<Sprite> sprite_;
    std::string loaded_;
};

// Linear fog over world drawing: full colour before `start`, the fog colour from `end`.
class SceneFog : public Component {
    ENG_COMPONENT(SceneFog)
public:
    bool fog = true;
    Color color{0.5f, 0.5f, 0.5f, 1};
    float start = 0;
    float end = 300;
    void Fields(FieldVisitor& v) override;
    Color Apply(Color c, float distance) const;
};

}  // namespace eng
