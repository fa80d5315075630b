// A tile grid layout: turns a position in its object's space into integer
// cell coordinates and back. Cells are `cellSize` apart plus `cellGap`; cell
// (0, 0, 0) has its lower-left corner at the object's origin. An axis whose
// cell size is 0 is flat: its coordinate is always 0.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {

struct Vec3Int {
    int x = 0, y = 0, z = 0;
    bool operator==(const Vec3Int&) const = default;
    auto operator<=>(const Vec3Int&) const = default;
    std::string ToString() const;
};

class GridLayout : public Component {
    ENG_COMPONENT(GridLayout)
public:
    Vec3 cellSize{1, 1, 0};
    Vec3 cellGap;
    void Fields(FieldVisitor& v) override {
        v("cellSize", cellSize);
        v("cellGap", cellGap);
    }
    Vec3Int LocalToCell(Vec3 local) const;
    // The lower-left corner of the cell.
    Vec3 CellToLocal(Vec3Int cell) const;
    Vec3 GetCellCenterLocal(Vec3Int cell) const;
    Vec3Int WorldToCell(Vec3 world) const;
    Vec3 CellToWorld(Vec3Int cell) const;
    Vec3 GetCellCenterWorld(Vec3Int cell) const;
};

}  // namespace eng
