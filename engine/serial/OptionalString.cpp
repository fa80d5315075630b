#include "engine/serial/OptionalString.h"

namespace eng::serial {

void VisitOptional(FieldVisitor& v, std::string_view name, std::optional<std::string>& s) {
    if (auto* o = dynamic_cast<OptionalStringVisitor*>(&v)) {
        o->OptionalString(name, s);
        return;
    }
    std::string plain = s.value_or("");
    v.String(name, plain);
    // A null default stays null unless the format gave a text.
    if (v.IsReading() && (s || !plain.empty())) s = std::move(plain);
}

}  // namespace eng::serial
