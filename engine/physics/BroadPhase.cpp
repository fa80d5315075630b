/*
 * Sweeps along x: box indices are sorted by their left edge, so each box is tested only against
 * those that start before its right edge plus the margin.
 */
#include "engine/physics/BroadPhase.h"

#include <algorithm>

namespace eng {

void SweepBroadPhase::FindPairs(const std::vector<BroadBox>& boxes, float margin, std::vector<std::pair<int, int>>& out) {
    out.clear();
    int n = static_cast<int>(boxes.size());
    order_.resize(n);
    for (int i = 0; i < n; ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [&](int a, int b) { return boxes[a].min.x < boxes[b].min.x; });
    for (int i = 0; i < n; ++i) {
        const BroadBox& a = boxes[order_[i]];
        for (int j = i + 1; j < n; ++j) {
            const BroadBox& b = boxes[order_[j]];
            // Later boxes start further right still: with a.max.x 2 and margin 0.01, one starting
            // at 2.02 ends the scan.
            if (b.min.x > a.max.x + margin) break;
            if (a.min.y <= b.max.y + margin && b.min.y <= a.max.y + margin && a.min.z <= b.max.z + margin &&
                b.min.z <= a.max.z + margin)
                out.emplace_back(std::min(order_[i], order_[j]), std::max(order_[i], order_[j]));
        }
    }
    std::sort(out.begin(), out.end());
}

}  // namespace eng
