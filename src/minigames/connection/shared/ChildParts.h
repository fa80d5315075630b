// Collecting a board's parts from below one of its objects.
#pragma once
#include <vector>

#include "engine/Engine.h"

// Every T below `parent`, hidden ones included, in hierarchy order; none without a parent.
template <class T> std::vector<eng::Ref<T>> PartsBelow(const eng::Object* parent) {
    std::vector<eng::Ref<T>> out;
    if (parent)
        for (T* t : parent->GetComponentsInChildren<T>(true)) out.emplace_back(t);
    return out;
}
