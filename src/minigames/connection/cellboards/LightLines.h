// The light-up board's rule over cells: which lines a tap plays.
#pragma once
#include <map>
#include <vector>

#include "engine/grid/GridLayout.h"

// A line effect: the lit neighbour, the tapped cell, the unlit cell opposite.
struct LightLine {
    eng::Vec3Int near, tap, far;
    bool operator==(const LightLine&) const = default;
};

// The eight directions in play order: up, up-right, right, down-right, down,
// down-left, left, up-left (y + 1 is up).
const std::vector<eng::Vec3Int>& LightDirections();

// The lines a tap on `tap` plays, read from the board as it stands before the
// tap: for each direction whose neighbour exists and is lit while the cell on
// the opposite side exists and is unlit. `lit` holds every cell of the board.
std::vector<LightLine> LightUpLines(const std::map<eng::Vec3Int, bool>& lit, eng::Vec3Int tap);
