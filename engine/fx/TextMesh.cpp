/*
 * Builds a text draw item from the object's world position and scale, skipping empty text; the
 * object's rotation is not used.
 */
#include "engine/fx/TextMesh.h"

#include "engine/core/Object.h"
#include "engine/core/Registry.h"

namespace eng {

ENG_REGISTER_COMPONENT(TextMesh, Component);

void TextMesh::CollectDraw(DrawList& list) {
    if (text.empty()) return;
    Vec3 p = transform().Position();
    Vec3 s = transform().LossyScale();
    DrawItem item;
    item.text = text;
    item.fontSize = fontSize * s.y;
    item.textColor = color;
    item.align = anchor;
    float w = boxSize.x * s.x, h = boxSize.y * s.y;
    // The box starts at its lower corner, so half the scaled size is subtracted: width 4 at x = 10
    // starts at 8.
    item.box = {p.x - w / 2, p.y - h / 2, w, h};
    item.depth = p.z;
    item.objectLayer = object().layer;
    item.sortingLayer = sortingLayer;
    item.order = sortingOrder;
    list.Add(std::move(item));
}

}  // namespace eng
