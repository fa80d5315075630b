/*
 * Evaluates keyframed curves by finding the segment around a time and blending its end values and
 * tangents, holding the end values outside the keyed range.
 */
#include "engine/core/Curve.h"

#include <cstddef>

namespace eng {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return {{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return t;  // the default linear (0,0)-(1,1)
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The checks above leave t strictly between the first and last key, so keys[i - 1] and keys[i]
    // both exist.
    std::size_t i = 1;
    while (i < keys.size() && keys[i].time < t) ++i;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time, hence the dt factor. Linear(0, 0, 2, 4) at t = 1 gives
    // 0.125*2*2 + 0.5*4 - 0.125*2*2 = 2.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace eng
