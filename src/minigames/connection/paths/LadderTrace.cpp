/*
 * Works out a ladder walk from plain indices and positions, without reaching into scene objects.
 * TraceLadder repeats two moves: NearestAbove picks the next point up the current bar, and that
 * point's otherEnd leads across the rung to the next bar. StepTowards stands apart and gives one
 * step along a finished way.
 */
#include "minigames/connection/paths/LadderTrace.h"

#include <cstddef>

int NearestAbove(const std::vector<LadderPoint>& points, const std::vector<int>& list, int ref) {
    if (ref < 0 || static_cast<std::size_t>(ref) >= points.size()) return -1;
    const float above = points[static_cast<std::size_t>(ref)].pos.y;
    int best = -1;
    for (int i : list) {
        if (i == ref || i < 0 || static_cast<std::size_t>(i) >= points.size()) continue;
        const float y = points[static_cast<std::size_t>(i)].pos.y;
        if (y > above && (best < 0 || y < points[static_cast<std::size_t>(best)].pos.y)) best = i;
    }
    return best;
}

// With a start at height 0 on bar 0, a level rung at height 2 to bar 1 and a finish at 5 there,
// the way holds four points: start, both rung ends, finish.
LadderWay TraceLadder(const std::vector<LadderPoint>& points, const std::vector<std::vector<int>>& bars, int startBar, int start) {
    LadderWay way;
    const auto valid = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < points.size(); };
    const auto barList = [&](int b) -> const std::vector<int>* {
        return b >= 0 && static_cast<std::size_t>(b) < bars.size() ? &bars[static_cast<std::size_t>(b)] : nullptr;
    };
    if (!valid(start) || !barList(startBar)) return way;
    way.points.push_back(points[static_cast<std::size_t>(start)].pos);
    // Every pass of the loop marks a new point or returns, so the walk ends after at most
    // points.size() passes.
    std::vector<bool> met(points.size(), false);
    met[static_cast<std::size_t>(start)] = true;
    int cur = NearestAbove(points, *barList(startBar), start);
    while (valid(cur)) {
        // A slanted rung can lead back to a point already met: that way never ends.
        if (met[static_cast<std::size_t>(cur)]) return way;
        met[static_cast<std::size_t>(cur)] = true;
        const LadderPoint& c = points[static_cast<std::size_t>(cur)];
        way.points.push_back(c.pos);
        if (c.finish) {
            way.complete = true;
            way.correct = c.correct;
            return way;
        }
        // A dead end keeps the points walked so far but leaves complete false.
        if (!valid(c.otherEnd)) return way;
        const LadderPoint& other = points[static_cast<std::size_t>(c.otherEnd)];
        if (met[static_cast<std::size_t>(c.otherEnd)]) return way;
        met[static_cast<std::size_t>(c.otherEnd)] = true;
        way.points.push_back(other.pos);
        const std::vector<int>* next = barList(other.bar);
        if (!next) return way;
        cur = NearestAbove(points, *next, c.otherEnd);
    }
    return way;
}

eng::Vec3 StepTowards(eng::Vec3 from, eng::Vec3 target, float distance) {
    const float left = eng::Vec3::Distance(from, target);
    // Returning the target here also avoids dividing by zero. With 10 left and a distance of 3,
    // the step covers 3/10 of the gap.
    if (left <= distance || left <= 0) return target;
    return from + (target - from) * (distance / left);
}
