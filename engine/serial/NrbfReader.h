// Reads records from object graphs in the published remoting format.
// Members are matched by name: a missing member keeps its default, an extra
// one is ignored. Anything malformed is refused with a reason, never trusted.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Field.h"

namespace eng::nrbf {

// False, with the reason in *error, when the bytes are damaged; `root` may
// then be partly filled, so callers read into a fresh record.
bool ReadRecord(std::span<const std::uint8_t> bytes, RecordAccess& root, std::string* error = nullptr);

template <class T> std::optional<T> Read(std::span<const std::uint8_t> bytes, std::string* error = nullptr) {
    T t{};
    RecordOf<T> r(t);
    if (!ReadRecord(bytes, r, error)) return std::nullopt;
    return t;
}

// The root byte array of the enciphered files.
std::optional<std::vector<std::uint8_t>> ReadByteArray(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace eng::nrbf
