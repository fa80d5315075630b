// Enumerations that know their member names, for authored data written by
// name or by value. Declare with ENG_ENUM(Name, A, B = 5, C).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class EnumTable {
public:
    struct Entry { std::string name; int value; };
    EnumTable(std::string_view typeName, std::string_view members);
    const std::string& TypeName() const { return typeName_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    std::optional<int> ValueOf(std::string_view name) const;
    // Empty when no member has this value.
    std::string_view NameOf(int value) const;

private:
    std::string typeName_;
    std::vector<Entry> entries_;
};

// Found by argument-dependent lookup for enums declared with ENG_ENUM.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { { EnumTableOf(e) } -> std::same_as<const EnumTable&>; };

template <NamedEnum E> std::string_view EnumName(E e) { return EnumTableOf(E{}).NameOf(static_cast<int>(e)); }
template <NamedEnum E> std::optional<E> EnumFromName(std::string_view n) {
    auto v = EnumTableOf(E{}).ValueOf(n);
    if (!v) return std::nullopt;
    return static_cast<E>(*v);
}

}  // namespace eng

#define ENG_ENUM(Name, ...)                                                        \
    enum class Name : int { __VA_ARGS__ };                                         \
    inline const ::eng::EnumTable& EnumTableOf(Name) {                             \
        static const ::eng::EnumTable table(#Name, #__VA_ARGS__);                  \
        return table;                                                              \
    }
