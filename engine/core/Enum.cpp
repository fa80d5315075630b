/*
 * Parses the member list of an enum declaration, kept as text, into name and value pairs, then
 * answers look-ups both ways by linear search in declared order.
 */
#include "engine/core/Enum.h"

#include <cctype>
#include <cstdlib>

namespace eng {
namespace {
// The unsigned char casts matter because std::isspace is undefined for negative values other than
// EOF.
std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}
}  // namespace

EnumTable::EnumTable(std::string_view typeName, std::string_view members) : typeName_(typeName) {
    int next = 0;
    size_t start = 0;
    while (start <= members.size()) {
        size_t comma = members.find(',', start);
        if (comma == std::string_view::npos) comma = members.size();
        std::string item = Trim(members.substr(start, comma - start));
        start = comma + 1;
        // A trailing comma leaves an empty last item, which ends the loop without adding an entry.
        if (item.empty()) {
            if (comma == members.size()) break;
            continue;
        }
        int value = next;
        if (auto eq = item.find('='); eq != std::string::npos) {
            // Base 0 accepts decimal, 0x hex and leading-zero octal; text that is not a number
            // yields 0.
            value = static_cast<int>(std::strtol(Trim(item.substr(eq + 1)).c_str(), nullptr, 0));
            item = Trim(item.substr(0, eq));
        }
        entries_.push_back({item, value});
        // Numbering continues from the last value as in C++: "A, B = 5, C" gives 0, 5, 6.
        next = value + 1;
        if (comma == members.size()) break;
    }
}

std::optional<int> EnumTable::ValueOf(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return e.value;
    return std::nullopt;
}

// When members share a value, the first declared one supplies the name.
std::string_view EnumTable::NameOf(int value) const {
    for (auto& e : entries_)
        if (e.value == value) return e.name;
    return {};
}

}  // namespace eng
