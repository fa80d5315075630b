/*
 * Writes numbers as raw host bytes and reads them back through a cursor that stays failed after
 * its first short read. Reads go through Take or Bytes, which check the remaining length before
 * moving pos_.
 */
#include "engine/serial/ByteIo.h"

#include <bit>

namespace eng::serial {

// Raw and Take copy numbers without swapping bytes, so another host order would change the format.
static_assert(std::endian::native == std::endian::little, "the save formats are little-endian");

void ByteWriter::Raw(const void* p, size_t n) {
    auto* b = static_cast<const std::uint8_t*>(p);
    out_.insert(out_.end(), b, b + n);
}

// The low seven bits go first, with the high bit marking more to come: length 300 becomes 0xAC
// 0x02.
void ByteWriter::String(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    while (n >= 0x80) {
        U8(static_cast<std::uint8_t>(n | 0x80));
        n >>= 7;
    }
    U8(static_cast<std::uint8_t>(n));
    Raw(s.data(), s.size());
}

bool ByteReader::Take(void* p, size_t n) {
    // pos_ never exceeds the size, so the subtraction cannot wrap, whereas pos_ + n could.
    if (!ok_ || data_.size() - pos_ < n) {
        ok_ = false;
        std::memset(p, 0, n);
        return false;
    }
    std::memcpy(p, data_.data() + pos_, n);
    pos_ += n;
    return true;
}

std::uint8_t ByteReader::U8() {
    std::uint8_t v;
    Take(&v, 1);
    return v;
}

std::int32_t ByteReader::I32() {
    std::int32_t v;
    Take(&v, 4);
    return v;
}

std::uint64_t ByteReader::U64() {
    std::uint64_t v;
    Take(&v, 8);
    return v;
}

std::span<const std::uint8_t> ByteReader::Bytes(size_t n) {
    if (!ok_ || data_.size() - pos_ < n) {
        ok_ = false;
        return {};
    }
    auto s = data_.subspan(pos_, n);
    pos_ += n;
    return s;
}

bool ByteReader::String(std::string& s) {
    // At most five varint bytes, and the length must fit in an int32.
    std::uint32_t n = 0;
    for (int shift = 0;; shift += 7) {
        if (shift > 28) {
            ok_ = false;
            return false;
        }
        std::uint8_t b = U8();
        // The fifth byte may add only three bits, 28 + 3 = 31.
        if (!ok_ || (shift == 28 && (b & 0xF8))) {
            ok_ = false;
            return false;
        }
        n |= std::uint32_t(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    auto bytes = Bytes(n);
    // Checked before assigning, so s is unchanged when the text is cut short.
    if (!ok_) return false;
    s.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
}

}  // namespace eng::serial
