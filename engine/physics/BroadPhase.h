// Finds the pairs of boxes that may touch. One interface, so the sweep on x
// used now can give way to a tree when boards grow past a few hundred.
#pragma once
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct BroadBox {
    Vec3 min, max;
};

class BroadPhase {
public:
    virtual ~BroadPhase() = default;
    // Pairs (i, j) with i < j whose boxes, grown by `margin`, overlap; sorted.
    virtual void FindPairs(const std::vector<BroadBox>& boxes, float margin, std::vector<std::pair<int, int>>& out) = 0;
};

class SweepBroadPhase final : public BroadPhase {
public:
    void FindPairs(const std::vector<BroadBox>& boxes, float margin, std::vector<std::pair<int, int>>& out) override;

private:
    std::vector<int> order_;
};

}  // namespace eng
