// What every piece of the sea escape shares: cells, the four directions
// (0 up, 1 down, 2 left, 3 right), the playing area's bounds, the cell scan
// and the one glide.
#pragma once
#include <cmath>

#include "engine/Engine.h"

// A cell: the whole numbers nearest to 10·x and 10·y of a position.
struct SeaCell {
    long x = 0, y = 0;
    bool operator==(const SeaCell&) const = default;
};

inline SeaCell CellOf(eng::Vec3 p) { return {std::lround(10.0f * p.x), std::lround(10.0f * p.y)}; }
inline SeaCell CellOf(const eng::Component& c) { return CellOf(c.transform().Position()); }

// One unit in direction `dir`; zero for a number outside 0..3.
eng::Vec3 SeaStep(int dir);
int SeaOpposite(int dir);

// The playing area, compared as raw floats.
struct SeaBounds {
    float maxTop = 0, maxBottom = 0, maxLeft = 0, maxRight = 0;
    // The cell one step from `from` in `dir` lies beyond the bound on that side.
    bool Beyond(eng::Vec3 from, int dir) const;
    bool Outside(eng::Vec3 p) const { return p.y > maxTop || p.y < maxBottom || p.x < maxLeft || p.x > maxRight; }
};

// The cell test of every piece: one of `pieces` that `counts` stands on `cell`.
// Boards are small, so it is a plain scan.
template <class List, class Pred> bool AnyOnCell(const List& pieces, SeaCell cell, Pred counts) {
    for (const auto& r : pieces) {
        const auto* p = r.get();
        if (p && counts(*p) && CellOf(*p) == cell) return true;
    }
    return false;
}
template <class List> bool AnyOnCell(const List& pieces, SeaCell cell) {
    return AnyOnCell(pieces, cell, [](const auto&) { return true; });
}

// The glide of every piece: `moveTime` seconds along `dir` at `moveSpeed`,
// then exactly one unit from where it began, then `*moving` (when given) false.
eng::Routine SeaGlide(eng::Component& piece, int dir, float moveTime, float moveSpeed, bool* moving);
// 1 / moveTime, or 0 for a time that is not positive (the glide then only snaps).
float SeaSpeed(float moveTime);
// Floes and enemy ships face where they go: left flips the picture, right unflips it.
void FaceSideways(eng::Object& piece, int dir);
// A piece that stands off a whole-unit cell is logged: the board still runs.
void WarnOffCell(const eng::Component& piece);
