/*
 * Finds the nearest active group by walking from an object up through its parents, then rewrites a
 * draw item's sort keys to that group's.
 */
#include "engine/fx/SortingGroup.h"

#include "engine/core/Object.h"
#include "engine/core/Registry.h"

namespace eng {

ENG_REGISTER_COMPONENT(SortingGroup, Component);

SortingGroup* FindSortingGroup(const Object& o) {
    for (const Object* p = &o; p; p = p->transform().Parent())
        for (auto* g : p->GetComponents<SortingGroup>())
            if (g->IsActiveAndEnabled()) return g;
    return nullptr;
}

void ApplySortingGroup(const Object& o, DrawItem& item) {
    SortingGroup* g = FindSortingGroup(o);
    if (!g) return;
    // Must come before the order is overwritten: order 3 in a group of order 10 becomes order 10,
    // depth 3.
    item.depth = static_cast<float>(item.order);
    item.sortingLayer = g->sortingLayer;
    item.order = g->sortingOrder;
}

}  // namespace eng
