// A string field that may be null, as the object-graph format tells null
// apart from "". Formats that know the difference implement
// OptionalStringVisitor; any other visitor sees a plain string ("" for null).
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Field.h"

namespace eng::serial {

class OptionalStringVisitor {
public:
    virtual ~OptionalStringVisitor() = default;
    virtual void OptionalString(std::string_view name, std::optional<std::string>& v) = 0;
};

// Call from a record's Fields in place of v(name, s).
void VisitOptional(FieldVisitor& v, std::string_view name, std::optional<std::string>& s);

}  // namespace eng::serial
