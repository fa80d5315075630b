// The sliding bridge's rule over its root cells: a chain of covered cells,
// row and column neighbours without wrapping across a row end, from the
// start cell on the right edge to either goal cell on the left edge.
#pragma once
#include <vector>

constexpr int kBridgeRoots = 48;
constexpr int kBridgeRootRow = 8;
constexpr int kBridgeStart = 31;
constexpr int kBridgeGoalA = 32;
constexpr int kBridgeGoalB = 40;

// `covered` holds one flag per root cell, row by row; any other size finds no path.
bool BridgePathExists(const std::vector<bool>& covered);

// The place a tile at `from` slides to: the first free one of up, down,
// left, right (`free` one flag per place, rows of `rowSize`), left and right
// staying within the row; -1 when none is free.
int BridgeSlideTarget(const std::vector<bool>& free, int from, int rowSize);
