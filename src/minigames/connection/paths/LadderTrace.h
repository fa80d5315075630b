// The ladder lottery's rule: from the start marker, up a bar to the nearest
// rung end or marker strictly above, across that rung, up the next bar, and
// so on until a finish marker.
#pragma once
#include <vector>

#include "engine/core/Math.h"

// A rung end or a marker, as the bars see it.
struct LadderPoint {
    eng::Vec3 pos;
    bool finish = false;   // a finish marker
    bool correct = false;  // the correct finish
    int otherEnd = -1;     // the other end of its rung; -1 for a marker
    int bar = -1;          // the bar it touches; -1 for none
};

struct LadderWay {
    std::vector<eng::Vec3> points;  // the walk, start point first
    bool complete = false;          // a finish marker was reached
    bool correct = false;           // and it was the correct one
};

// Among `list` (point indices in arrival order) but `ref`, the one strictly
// above `ref` with the smallest height; equal heights go to the earlier entry. -1 for none.
int NearestAbove(const std::vector<LadderPoint>& points, const std::vector<int>& list, int ref);

// The trace from `start` (a marker on bar `startBar`); `bars` holds each bar's contact list.
// A trace that would meet a point a second time ends incomplete.
LadderWay TraceLadder(const std::vector<LadderPoint>& points, const std::vector<std::vector<int>>& bars, int startBar, int start);

// One walking step towards `target`: never farther than the target, so it arrives whatever the frame time.
eng::Vec3 StepTowards(eng::Vec3 from, eng::Vec3 target, float distance);
