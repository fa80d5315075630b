// Layer masks, the layer collision matrix and the trigger switch shared by
// the 2D and 3D queries.
#pragma once
#include <array>
#include <cstdint>
#include <limits>

namespace eng {

constexpr std::uint32_t kAllLayers = 0xffffffffu;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
enum class QueryTriggers { Collide, Ignore };

// Which layers touch each other; every pair does unless set otherwise.
class LayerMatrix {
public:
    LayerMatrix() { rows_.fill(kAllLayers); }
    void Set(int a, int b, bool collide) {
        if (a < 0 || a > 31 || b < 0 || b > 31) return;
        if (collide) {
            rows_[a] |= 1u << b;
            rows_[b] |= 1u << a;
        } else {
            rows_[a] &= ~(1u << b);
            rows_[b] &= ~(1u << a);
        }
    }
    bool Collide(int a, int b) const {
        if (a < 0 || a > 31 || b < 0 || b > 31) return true;
        return (rows_[a] >> b) & 1u;
    }

private:
    std::array<std::uint32_t, 32> rows_;
};

inline bool InMask(int layer, std::uint32_t mask) { return layer < 0 || layer > 31 || ((mask >> layer) & 1u); }

}  // namespace eng

namespace eng {
// Colliders of both worlds are numbered from one counter, in creation order.
std::uint64_t NextColliderNumber();
}  // namespace eng
