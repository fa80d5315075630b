// The pipe-count board's rule: how many straight pipes lie in line with a
// number block, walking out from it to the board's bounds.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"

// Tile types the count reads; every other type is transparent.
constexpr int kPipeHorizontal = 0;
constexpr int kPipeVertical = 1;
constexpr int kPipeStopper = 2;

struct PipeTileAt {
    eng::Vec3 pos;  // in the board's local space, tiles one unit apart
    int type = 0;
};

struct PipeBounds {
    float top = 0, left = 0, bottom = 0, right = 0;
};

// The count of straight pipes in line with a block at `block`: vertical pipes
// above and below, horizontal ones left and right; a crossing pipe ends a walk,
// a gap does not. Nothing (the block is dark whatever it wants) when a stopper
// lies right next to the block or right after an unbroken run of counted pipes.
std::optional<int> CountPipes(eng::Vec3 block, const std::vector<PipeTileAt>& tiles, const PipeBounds& bounds);
