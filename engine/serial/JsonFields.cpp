/*
 * Converts records to and from JSON text by handing their Fields method a visitor. JsonOut writes
 * each field into an object or array; JsonIn looks each one up by name and overwrites the value in
 * place. Nested records and list items get their own visitor over the nested JSON, and the readers
 * of one parse share a single error string. Once it is set, later lookups find nothing, so the
 * rest of the walk changes no more fields.
 */
#include "engine/serial/JsonFields.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/serial/Cat.h"
#include "engine/serial/OptionalString.h"

namespace eng::serial {
namespace {

using Json = nlohmann::ordered_json;

class JsonOut final : public FieldVisitor, public OptionalStringVisitor {
public:
    explicit JsonOut(Json& j) : j_(j) {}
    bool IsReading() const override { return false; }
    void Bool(std::string_view n, bool& v) override { Put(n, v); }
    void Byte(std::string_view n, std::uint8_t& v) override { Put(n, v); }
    void Int(std::string_view n, int& v) override { Put(n, v); }
    void Float(std::string_view n, float& v) override { Put(n, v); }
    void Double(std::string_view n, double& v) override { Put(n, v); }
    void String(std::string_view n, std::string& v) override { Put(n, v); }
    void OptionalString(std::string_view n, std::optional<std::string>& v) override {
        if (v) Put(n, *v);
        else Put(n, nullptr);
    }
    void Date(std::string_view n, DateTime& v) override { Put(n, v.ticks); }
    void Vector(std::string_view n, float* xs, int count, VectorKind) override {
        Json a = Json::array();
        for (int i = 0; i < count; ++i) a.push_back(xs[i]);
        Put(n, std::move(a));
    }
    void Enum(std::string_view n, int& v, const EnumTable&) override { Put(n, v); }
    void Record(std::string_view n, RecordAccess& r) override {
        Json o = Json::object();
        JsonOut inner(o);
        r.Fields(inner);
        Put(n, std::move(o));
    }
    void List(std::string_view n, ListAccess& l) override {
        Json a = Json::array();
        // This visitor writes into the array itself, so Put appends whatever name an element
        // passes.
        JsonOut each(a);
        for (size_t i = 0; i < l.Size(); ++i) l.Element(each, i);
        Put(n, std::move(a));
    }

private:
    // List items come under the empty name and are appended.
    void Put(std::string_view n, Json v) {
        if (j_.is_array()) j_.push_back(std::move(v));
        else j_[std::string(n)] = std::move(v);
    }
    Json& j_;
};

class JsonIn final : public FieldVisitor, public OptionalStringVisitor {
public:
    JsonIn(const Json& j, std::string& error) : j_(j), error_(error) {}
    bool IsReading() const override { return true; }
    void Bool(std::string_view n, bool& v) override {
        if (auto* x = Get(n, Json::value_t::boolean)) v = x->get<bool>();
    }
    void Byte(std::string_view n, std::uint8_t& v) override {
        if (auto i = Integer(n, 0, 255)) v = static_cast<std::uint8_t>(*i);
    }
    void Int(std::string_view n, int& v) override {
        if (auto i = Integer(n, INT32_MIN, INT32_MAX)) v = static_cast<int>(*i);
    }
    void Float(std::string_view n, float& v) override {
        if (auto* x = Number(n)) v = x->get<float>();
    }
    void Double(std::string_view n, double& v) override {
        if (auto* x = Number(n)) v = x->get<double>();
    }
    void String(std::string_view n, std::string& v) override {
        if (auto* x = Get(n, Json::value_t::string)) v = x->get<std::string>();
    }
    void OptionalString(std::string_view n, std::optional<std::string>& v) override {
        const Json* x = Find(n);
        // Null must be tested before Get, which would reject it as a wrong type. An absent field
        // leaves v alone.
        if (x && x->is_null()) v.reset();
        else if ((x = Get(n, Json::value_t::string))) v = x->get<std::string>();
    }
    void Date(std::string_view n, DateTime& v) override {
        if (auto i = Integer(n, 0, INT64_MAX)) v.ticks = *i;
    }
    void Vector(std::string_view n, float* xs, int count, VectorKind) override {
        auto* x = Get(n, Json::value_t::array);
        if (!x) return;
        // A shorter array fills only the leading components, extra entries are ignored, and an
        // entry that is not a number leaves its component as it was.
        for (int i = 0; i < count && i < int(x->size()); ++i)
            if ((*x)[size_t(i)].is_number()) xs[i] = (*x)[size_t(i)].get<float>();
    }
    // Read as a plain integer; the table is not consulted, so only the int range is checked.
    void Enum(std::string_view n, int& v, const EnumTable&) override { Int(n, v); }
    void Record(std::string_view n, RecordAccess& r) override {
        if (auto* x = Get(n, Json::value_t::object)) {
            JsonIn inner(*x, error_);
            r.Fields(inner);
        }
    }
    void List(std::string_view n, ListAccess& l) override {
        auto* x = Get(n, Json::value_t::array);
        if (!x) return;
        // Sized first so that each index has an element to read into; an empty array asks for size
        // zero.
        l.Resize(x->size());
        for (size_t i = 0; i < x->size() && error_.empty(); ++i) {
            JsonIn item((*x)[i], error_);
            // Makes Find return the element itself whatever the name. A record inside it gets a
            // fresh reader without the flag, which looks up keys again.
            item.item_ = true;
            l.Element(item, i);
        }
    }

private:
    const Json* Find(std::string_view n) const {
        if (!error_.empty()) return nullptr;
        if (item_) return &j_;
        auto it = j_.find(std::string(n));
        return it == j_.end() ? nullptr : &*it;
    }
    const Json* Get(std::string_view n, Json::value_t type) {
        const Json* x = Find(n);
        if (x && x->type() != type) {
            error_ = Cat("'", n, "' is a ", x->type_name(), ", not a ", Json(type).type_name());
            return nullptr;
        }
        return x;
    }
    const Json* Number(std::string_view n) {
        const Json* x = Find(n);
        if (x && !x->is_number()) {
            error_ = Cat("'", n, "' is a ", x->type_name(), ", not a number");
            return nullptr;
        }
        return x;
    }
    std::optional<std::int64_t> Integer(std::string_view n, std::int64_t lo, std::int64_t hi) {
        const Json* x = Number(n);
        if (!x) return std::nullopt;
        // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so
        // each kind has its own range test. For a Byte, 300 fails the first and is barred from the
        // second, -1 fails on lo, and 2.5 is neither kind. The first test can skip lo because
        // callers pass zero or less.
        if (x->is_number_unsigned() && x->get<std::uint64_t>() <= std::uint64_t(hi)) return x->get<std::int64_t>();
        if (x->is_number_integer() && !x->is_number_unsigned() && x->get<std::int64_t>() >= lo &&
            x->get<std::int64_t>() <= hi)
            return x->get<std::int64_t>();
        error_ = Cat("'", n, "' is not a whole number in range");
        return std::nullopt;
    }
    const Json& j_;
    std::string& error_;
    bool item_ = false;
};

}  // namespace

std::string ToJson(RecordAccess& r) {
    Json j = Json::object();
    JsonOut out(j);
    r.Fields(out);
    // Invalid UTF-8 is replaced instead of making dump throw; -1 keeps the output on one line.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Fields read before the first error keep their new values, so r may be partly changed when this
// returns false. Fields absent from the text keep what r held, and keys that no field asks for are
// ignored.
bool FromJson(std::string_view text, RecordAccess& r, std::string* error) {
    Json j = Json::parse(text, nullptr, false);
    std::string why;
    if (j.is_discarded()) why = "not JSON";
    else if (!j.is_object()) why = "not a JSON object";
    else {
        JsonIn in(j, why);
        r.Fields(in);
    }
    if (error) *error = why;
    return why.empty();
}

}  // namespace eng::serial
