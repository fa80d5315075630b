/*
 * Counts the straight pipes in line with a block by walking in unit steps up, down, left and
 * right, adding the four results unless a stopper cancels the whole count.
 */
#include "minigames/connection/cellboards/PipeCount.h"

#include <cmath>

namespace {
constexpr float kSamePlace = 1e-5f;

// Tile positions are floats, so they are matched within a small tolerance and not by exact
// equality.
bool SamePlace(eng::Vec3 a, eng::Vec3 b) {
    return std::fabs(a.x - b.x) < kSamePlace && std::fabs(a.y - b.y) < kSamePlace && std::fabs(a.z - b.z) < kSamePlace;
}
}  // namespace

std::optional<int> CountPipes(eng::Vec3 block, const std::vector<PipeTileAt>& tiles, const PipeBounds& bounds) {
    struct Walk {
        eng::Vec3 dir;
        float bound;
        bool vertical;
    };
    const Walk walks[] = {{{0, 1, 0}, bounds.top, true},
                          {{0, -1, 0}, bounds.bottom, true},
                          {{-1, 0, 0}, bounds.left, false},
                          {{1, 0, 0}, bounds.right, false}};
    int now = 0;
    for (const Walk& w : walks) {
        const float coord = w.vertical ? block.y : block.x;
        const float dis = std::fabs(coord - w.bound);
        // With less than one unit to the bound, not even the first step fits.
        if (dis < 1) continue;
        const int counting = w.vertical ? kPipeVertical : kPipeHorizontal;
        const int blocking = w.vertical ? kPipeHorizontal : kPipeVertical;
        int temp = 0;
        bool ended = false;
        for (int e = 1; e <= dis && !ended; ++e) {
            const eng::Vec3 at = block + w.dir * static_cast<float>(e);
            for (const PipeTileAt& t : tiles) {
                if (!SamePlace(t.pos, at)) continue;
                if (t.type == counting) {
                    ++temp;
                } else if (t.type == blocking) {
                    ended = true;
                } else if (t.type == kPipeStopper) {
                    const float along = w.vertical ? std::fabs(t.pos.y - block.y) : std::fabs(t.pos.x - block.x);
                    // The sum equals the distance only if every place before the stopper held a
                    // counted pipe. A pipe at 1 and a stopper at 2 give 1 + 1 = 2, so there is no
                    // count; a gap at 1, a pipe at 2 and a stopper at 3 give 2, not 3, and the
                    // pipe counts.
                    if (temp + 1 == static_cast<int>(along)) return std::nullopt;
                    ended = true;
                }
            }
        }
        now += temp;
    }
    return now;
}
