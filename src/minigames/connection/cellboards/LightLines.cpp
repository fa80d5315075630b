/*
 * Finds the lines a tap plays by testing the two cells on opposite sides of it, once for each
 * direction.
 */
#include "minigames/connection/cellboards/LightLines.h"

const std::vector<eng::Vec3Int>& LightDirections() {
    static const std::vector<eng::Vec3Int> dirs = {{0, 1, 0},  {1, 1, 0},   {1, 0, 0},  {1, -1, 0},
                                                   {0, -1, 0}, {-1, -1, 0}, {-1, 0, 0}, {-1, 1, 0}};
    return dirs;
}

std::vector<LightLine> LightUpLines(const std::map<eng::Vec3Int, bool>& lit, eng::Vec3Int tap) {
    std::vector<LightLine> lines;
    for (const eng::Vec3Int& d : LightDirections()) {
        const eng::Vec3Int n{tap.x + d.x, tap.y + d.y, tap.z};
        const eng::Vec3Int o{tap.x - d.x, tap.y - d.y, tap.z};
        auto ni = lit.find(n);
        auto oi = lit.find(o);
        // Opposite directions swap n and o, so at most one of each pair passes and a tap plays
        // four lines at most.
        if (ni != lit.end() && ni->second && oi != lit.end() && !oi->second) lines.push_back({n, tap, o});
    }
    return lines;
}
