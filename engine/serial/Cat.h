// Joins texts and numbers into one string, for short error reasons.
#pragma once
#include <string>
#include <string_view>
#include <type_traits>

namespace eng::serial {

template <class... A> std::string Cat(const A&... parts) {
    std::string out;
    auto add = [&out](const auto& p) {
        using P = std::decay_t<decltype(p)>;
        if constexpr (std::is_arithmetic_v<P>) out += std::to_string(p);
        else out += std::string_view(p);
    };
    (add(parts), ...);
    return out;
}

}  // namespace eng::serial
