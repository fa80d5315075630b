// Builds expected bytes field by field, so format tests read as the layout.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// Each call appends to b and returns the builder, so one chained expression lists the fields in
// file order. Nothing is checked, which lets a test spell broken streams too.
struct Spell {
    std::vector<std::uint8_t> b;

    Spell& U8(std::uint8_t v) { b.push_back(v); return *this; }
    // Copies the number as it lies in memory. On a little-endian machine 1 becomes 01 00 00 00,
    // the order the stream format uses.
    Spell& I32(std::int32_t v) { return Raw(&v, 4); }
    Spell& U64(std::uint64_t v) { return Raw(&v, 8); }
    Spell& F32(float v) { return Raw(&v, 4); }
    // Length-prefixed UTF-8 (7-bit varint length).
    Spell& Str(std::string_view s) {
        // The length counts bytes, not characters. Seven bits go out at a time, lowest first, with
        // the top bit set while more follow: 300 gives AC 02, and 5 is the single byte 05.
        auto n = static_cast<std::uint32_t>(s.size());
        for (; n >= 0x80; n >>= 7) U8(static_cast<std::uint8_t>(n | 0x80));
        U8(static_cast<std::uint8_t>(n));
        return Raw(s.data(), s.size());
    }
    // The stream header with root id 1, header id -1, version 1.0.
    Spell& Header() { return U8(0x00).I32(1).I32(-1).I32(1).I32(0); }
    Spell& Library(std::int32_t id, std::string_view name) { return U8(0x0C).I32(id).Str(name); }
    // Points to an object by the id it was given elsewhere in the stream, so the ids must agree
    // across calls.
    Spell& Ref(std::int32_t id) { return U8(0x09).I32(id); }
    Spell& String(std::int32_t id, std::string_view s) { return U8(0x06).I32(id).Str(s); }
    Spell& End() { return U8(0x0B); }

private:
    Spell& Raw(const void* p, size_t n) {
        auto* c = static_cast<const std::uint8_t*>(p);
        b.insert(b.end(), c, c + n);
        return *this;
    }
};

// The type name includes the assembly of the element type and has to match to the letter.
inline constexpr std::string_view kStringList =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// Each byte becomes two digits and a space, the last one included: 00 1F reads "00 1f ". A failed
// comparison then shows readable bytes.
inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (auto c : bytes) {
        s += d[c >> 4];
        s += d[c & 15];
        s += ' ';
    }
    return s;
}
