/*
 * Two pure searches over cells numbered row by row: one decides whether covered cells join the
 * start to a goal, the other picks where a tile can slide. Both turn a step past a row end into
 * -1, so the range test drops it together with steps off the board.
 */
#include "minigames/connection/cellboards/BridgeSearch.h"

#include <cstddef>
#include <vector>

bool BridgePathExists(const std::vector<bool>& covered) {
    if (covered.size() != static_cast<std::size_t>(kBridgeRoots)) return false;
    if (!covered[kBridgeStart] || !(covered[kBridgeGoalA] || covered[kBridgeGoalB])) return false;
    // A depth-first walk from the start over covered cells, each visited once.
    std::vector<bool> seen(covered.size(), false);
    std::vector<int> stack{kBridgeStart};
    seen[kBridgeStart] = true;
    while (!stack.empty()) {
        const int c = stack.back();
        stack.pop_back();
        if (c == kBridgeGoalA || c == kBridgeGoalB) return true;
        const bool firstInRow = c % kBridgeRootRow == 0, lastInRow = c % kBridgeRootRow == kBridgeRootRow - 1;
        // Cells 31 and 32 are neighbours in number but lie at opposite ends of rows 3 and 4;
        // without the row-end test the start would reach goal A in one step.
        const int next[] = {c - kBridgeRootRow, c + kBridgeRootRow, firstInRow ? -1 : c - 1, lastInRow ? -1 : c + 1};
        for (int n : next) {
            if (n < 0 || n >= kBridgeRoots || seen[static_cast<std::size_t>(n)] || !covered[static_cast<std::size_t>(n)]) continue;
            seen[static_cast<std::size_t>(n)] = true;
            stack.push_back(n);
        }
    }
    return false;
}

int BridgeSlideTarget(const std::vector<bool>& free, int from, int rowSize) {
    const int count = static_cast<int>(free.size());
    if (rowSize <= 0 || from < 0 || from >= count) return -1;
    const bool firstInRow = from % rowSize == 0, lastInRow = from % rowSize == rowSize - 1;
    const int next[] = {from - rowSize, from + rowSize, firstInRow ? -1 : from - 1, lastInRow ? -1 : from + 1};
    for (int n : next)
        if (n >= 0 && n < count && free[static_cast<std::size_t>(n)]) return n;
    return -1;
}
