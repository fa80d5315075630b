// Little-endian byte output and a bounded byte cursor for binary formats.
#pragma once
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng::serial {

class ByteWriter {
public:
    void U8(std::uint8_t v) { out_.push_back(v); }
    void I32(std::int32_t v) { Raw(&v, 4); }
    void U64(std::uint64_t v) { Raw(&v, 8); }
    void F32(float v) { Raw(&v, 4); }
    void F64(double v) { Raw(&v, 8); }
    void Bytes(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
    // A 7-bit varint byte length, then the UTF-8 bytes.
    void String(std::string_view s);
    std::vector<std::uint8_t>& Data() { return out_; }

private:
    void Raw(const void* p, size_t n);  // the host is little-endian, as the format is
    std::vector<std::uint8_t> out_;
};

// Every read checks what is left; a failed read leaves the cursor failed and
// returns zeros, so callers test Ok() once after a group of reads.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}
    bool Ok() const { return ok_; }
    size_t Left() const { return ok_ ? data_.size() - pos_ : 0; }
    size_t Pos() const { return pos_; }
    std::uint8_t U8();
    std::int32_t I32();
    std::uint64_t U64();
    std::span<const std::uint8_t> Bytes(size_t n);
    bool String(std::string& s);
    void Fail() { ok_ = false; }

private:
    bool Take(void* p, size_t n);
    std::span<const std::uint8_t> data_;
    size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace eng::serial
