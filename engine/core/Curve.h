// Authored animation curves: keyframes with tangents, evaluated as cubic
// Hermite segments. An empty curve is the straight line from (0,0) to (1,1).
#pragma once
#include <vector>

namespace eng {

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
    bool operator==(const Keyframe&) const = default;
};

struct AnimationCurve {
    std::vector<Keyframe> keys;

    static AnimationCurve Linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    float Evaluate(float t) const;
    bool operator==(const AnimationCurve&) const = default;
};

}  // namespace eng
