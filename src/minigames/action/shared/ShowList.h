// Showing and hiding the authored per-level object lists of the walking boards.
#pragma once
#include <vector>

#include "engine/Engine.h"

namespace showlist {
inline void All(const std::vector<eng::Ref<eng::Object>>& list, bool on) {
    for (auto& o : list)
        if (o) o->SetActive(on);
}
// Entry `i` when the list has one there.
inline void At(const std::vector<eng::Ref<eng::Object>>& list, int i, bool on) {
    if (i >= 0 && size_t(i) < list.size() && list[size_t(i)]) list[size_t(i)]->SetActive(on);
}
}  // namespace showlist
