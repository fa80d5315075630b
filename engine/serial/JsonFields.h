// Records as compact JSON: keys are the field names in declared order, no
// whitespace, lists as arrays. Reading keeps the default of a missing key and
// ignores keys that are not fields.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Field.h"

namespace eng::serial {

std::string ToJson(RecordAccess& r);
// False, with the reason in *error, when the text is not JSON of this record's shape.
bool FromJson(std::string_view text, RecordAccess& r, std::string* error = nullptr);

template <class T>
    requires(!std::is_base_of_v<RecordAccess, T>)
std::string ToJson(const T& record) {
    RecordOf<T> r(const_cast<T&>(record));  // the writing visitor only reads the fields
    return ToJson(static_cast<RecordAccess&>(r));
}

template <class T> std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
    T t{};
    RecordOf<T> r(t);
    if (!FromJson(text, static_cast<RecordAccess&>(r), error)) return std::nullopt;
    return t;
}

}  // namespace eng::serial
