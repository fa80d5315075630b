// Small maths: vectors, quaternions, colours. Left-handed, Y up, Z forward;
// Euler angles are degrees applied Z, then X, then Y, read back in [0, 360).
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
// Vectors of this length or shorter normalise to zero, so callers can detect a missing direction
// by testing the result.
constexpr float kEpsilon = 1e-5f;

// Requires lo <= hi, as std::clamp does.
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of a division by zero. Reversed ends work too: a = 10, b = 0, v = 2
// gives -8 / -10 = 0.8.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// The tolerance is absolute up to magnitude 1 and grows with the larger value beyond it: near 1000
// a difference of about 0.001 still passes.
inline bool Approximately(float a, float b) { return std::fabs(a - b) <= 1e-6f * std::max({1.0f, std::fabs(a), std::fabs(b)}); }
// Angle in [0, 360).
inline float NormalizeAngle(float deg) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next step.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which must wrap to 0 to keep
    // the range half open.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
// Signed shortest difference b - a in (-180, 180].
inline float DeltaAngle(float a, float b) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which the next
    // line turns into -20.
    float d = NormalizeAngle(b - a);
    return d > 180.0f ? d - 360.0f : d;
}
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Returning the target itself prevents overshoot and lets callers compare for arrival exactly.
    // A negative maxDelta moves away from the target.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    float SqrLength() const { return x * x + y * y; }
    // A zero vector normalises to zero.
    Vec2 Normalized() const { float l = Length(); return l > kEpsilon ? *this / l : Vec2{}; }
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { t = Clamp01(t); return a + (b - a) * t; }
    static Vec2 MoveTowards(Vec2 cur, Vec2 target, float maxDelta) {
        Vec2 d = target - cur; float l = d.Length();
        // Zero distance normally passes the first test; the second covers a negative maxDelta,
        // where d / l would be 0 / 0.
        return (l <= maxDelta || l == 0) ? target : cur + d / l * maxDelta;
    }
};
inline Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vec2 can be passed where a Vec3 is expected. The way back is explicit because
    // it drops z.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    Vec2 xy() const { return {x, y}; }
    explicit operator Vec2() const { return {x, y}; }
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const { float l = Length(); return l > kEpsilon ? *this / l : Vec3{}; }
    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Argument order sets the sign: Up x Forward gives Right, and swapping them gives the
    // opposite.
    static Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { t = Clamp01(t); return a + (b - a) * t; }
    static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Vec3 MoveTowards(Vec3 cur, Vec3 target, float maxDelta) {
        Vec3 d = target - cur; float l = d.Length();
        return (l <= maxDelta || l == 0) ? target : cur + d / l * maxDelta;
    }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
};
inline Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Vec4&) const = default;
};

struct Quat {
    // The default w of 1 makes an empty Quat the identity, which the functions returning {} rely
    // on.
    float x = 0, y = 0, z = 0, w = 1;
    bool operator==(const Quat&) const = default;
    static Quat Identity() { return {}; }
    static Quat AngleAxis(float deg, Vec3 axis) {
        Vec3 a = axis.Normalized();
        // Quaternions store half the angle: 90 degrees about Y gives sin 45 and cos 45, so (0,
        // 0.707, 0, 0.707).
        float h = deg * kDeg2Rad * 0.5f, s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Rotation by z, then x, then y degrees.
    static Quat Euler(float ex, float ey, float ez) {
        // The rightmost factor acts on a vector first. EulerAngles decomposes this exact order, so
        // the two must change together.
        return AngleAxis(ey, {0, 1, 0}) * AngleAxis(ex, {1, 0, 0}) * AngleAxis(ez, {0, 0, 1});
    }
    static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
    // Euler angles, each in [0, 360).
    Vec3 EulerAngles() const {
        // Rows of the rotation matrix needed for the Y-X-Z decomposition.
        float sinX = 2 * (w * x - y * z);
        // Rounding can push the value just past 1, where asin would return NaN.
        sinX = Clamp(sinX, -1.0f, 1.0f);
        float ex, ey, ez;
        // With X at plus or minus 90 degrees, the Y and Z turns share one axis and can't be told
        // apart. The whole turn goes to Y and Z reads 0: Euler(90, 30, 10) comes back as about
        // (90, 20, 0), the same rotation with other angles.
        if (std::fabs(sinX) > 0.99999f) {
            ex = std::asin(sinX) * kRad2Deg;
            ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z)) * kRad2Deg;
            ez = 0;
        } else {
            ex = std::asin(sinX) * kRad2Deg;
            ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)) * kRad2Deg;
            ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) * kRad2Deg;
        }
        // Turns values a hair under 360, left by rounding just below zero, into a plain 0.
        auto snap = [](float a) { a = NormalizeAngle(a); return std::fabs(a - 360.0f) < 1e-4f ? 0.0f : a; };
        return {snap(ex), snap(ey), snap(ez)};
    }
    // a * b applies b first and then a; the order matters.
    Quat operator*(Quat q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y,
                w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w,
                w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Rotates without building a matrix. The formula holds for unit quaternions; other lengths
    // distort the result.
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
    Quat Inverse() const {
        float n = x * x + y * y + z * z + w * w;
        if (n <= 0) return {};
        // Dividing by the squared length makes this a true inverse for non-unit quaternions as
        // well; for unit ones it just negates x, y and z.
        return {-x / n, -y / n, -z / n, w / n};
    }
    Quat Normalized() const {
        float n = std::sqrt(x * x + y * y + z * z + w * w);
        return n > 0 ? Quat{x / n, y / n, z / n, w / n} : Quat{};
    }
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quat a, Quat b) {
        // q and -q are the same rotation, hence the absolute value. The cap at 1 keeps acos in its
        // domain after rounding.
        float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
        // acos is imprecise near 1, so rotations less than about 0.16 degrees apart count as
        // equal.
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
    }
    static Quat Slerp(Quat a, Quat b, float t) {
        t = Clamp01(t);
        float d = Dot(a, b);
        // Negating b leaves its rotation unchanged but makes the blend take the shorter way round.
        if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
        // For nearly equal inputs sin(th) approaches zero and the weights below would blow up, so
        // a straight blend, normalised again, replaces them.
        if (d > 0.9995f) {
            return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.Normalized();
        }
        float th = std::acos(d), s = std::sin(th);
        // At t = 0 the weights are 1 and 0, at t = 1 they are 0 and 1; between them a unit pair
        // stays at unit length.
        float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    static Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color Lerp(Color x, Color y, float t) {
        t = Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Transparent black, so a fade from White to Clear also darkens: halfway is (0.5, 0.5, 0.5,
    // 0.5). WithAlpha(0) as the end keeps the hue.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // All four edges count as inside, so a point on the border shared by two adjoining rectangles
    // is in both.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace eng
