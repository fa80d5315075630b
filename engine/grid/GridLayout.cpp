/*
 * Converts between positions and integer cells one axis at a time, using cell size plus gap as the
 * pitch. World versions go through the object's transform and reuse the local ones, so the
 * rounding rule lives in one place.
 */
#include "engine/grid/GridLayout.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"

namespace eng {

ENG_REGISTER_COMPONENT(GridLayout, Component);

std::string Vec3Int::ToString() const {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

namespace {
// Floor keeps negative positions in the right cell: -0.5 at pitch 1 gives -1, where a plain cast
// would give 0. A pitch of zero or less yields 0 and avoids the division.
int ToCell(float v, float size, float gap) {
    float pitch = size + gap;
    // A hair of tolerance so that a cell's own corner, computed back, lands in it.
    return pitch > 0 ? static_cast<int>(std::floor(v / pitch + 1e-5f)) : 0;
}
}  // namespace

Vec3Int GridLayout::LocalToCell(Vec3 p) const {
    return {ToCell(p.x, cellSize.x, cellGap.x), ToCell(p.y, cellSize.y, cellGap.y), ToCell(p.z, cellSize.z, cellGap.z)};
}

Vec3 GridLayout::CellToLocal(Vec3Int c) const {
    return {c.x * (cellSize.x + cellGap.x), c.y * (cellSize.y + cellGap.y), c.z * (cellSize.z + cellGap.z)};
}

// Half the size without the gap, so this is the middle of the cell itself, not of its pitch.
Vec3 GridLayout::GetCellCenterLocal(Vec3Int c) const { return CellToLocal(c) + cellSize * 0.5f; }

Vec3Int GridLayout::WorldToCell(Vec3 w) const { return LocalToCell(transform().InverseTransformPoint(w)); }
Vec3 GridLayout::CellToWorld(Vec3Int c) const { return transform().TransformPoint(CellToLocal(c)); }
Vec3 GridLayout::GetCellCenterWorld(Vec3Int c) const { return transform().TransformPoint(GetCellCenterLocal(c)); }

}  // namespace eng
