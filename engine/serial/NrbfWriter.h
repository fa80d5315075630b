// Writes records as object graphs in the published remoting format, in the
// order and with the object ids that the runtime's own writer uses, so the
// files read back there with the same values.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"

namespace eng::nrbf {

// The record's game types name the library `libraryName`; runtime types
// (strings, lists) need none.
std::vector<std::uint8_t> WriteRecord(RecordAccess& root, std::string_view libraryName);

template <class T> std::vector<std::uint8_t> Write(const T& root, std::string_view libraryName) {
    RecordOf<T> r(const_cast<T&>(root));  // the writing visitors only read the fields
    return WriteRecord(r, libraryName);
}

// A byte array as the root object (the form of the enciphered files).
std::vector<std::uint8_t> WriteByteArray(std::span<const std::uint8_t> bytes);

}  // namespace eng::nrbf
