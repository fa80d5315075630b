// Drawing-order groups: everything drawn by an object and its descendants
// sorts as one unit at the group's layer and order; inside the group the
// items keep their own order after it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Draw.h"

namespace eng {

class SortingGroup : public Component {
    ENG_COMPONENT(SortingGroup)
public:
    int sortingLayer = 0;
    int sortingOrder = 0;
    void Fields(FieldVisitor& v) override {
        v("sortingLayer", sortingLayer);
        v("sortingOrder", sortingOrder);
    }
};

// The nearest enabled group on `o` or above it, or null.
SortingGroup* FindSortingGroup(const Object& o);

// Moves `item` into the group of `o`, if it has one: the group's layer and
// order, with the item's own order kept as the fine order (in `depth`,
// so the renderer's layer-order-depth sort keeps it inside the group).
void ApplySortingGroup(const Object& o, DrawItem& item);

}  // namespace eng
