// Field visitors over JSON: the reader fills fields from an object (missing
// keys keep their defaults, unknown keys are reported), the writer turns
// fields into an ordered object. Together they are the JSON record encoder.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "engine/core/JsonDoc.h"

namespace eng {

using OrderedJson = nlohmann::ordered_json;

// How references and event targets are read; scenes resolve ids later.
class RefReader {
public:
    virtual ~RefReader() = default;
    virtual void Reference(RefAccess& access, const JsonValue& value, std::string_view where) = 0;
    virtual void EventTarget(EventCall& call, const JsonValue& target, const JsonValue* argObject, std::string_view where) = 0;
};

class JsonReader final : public FieldVisitor {
public:
    // `context` names the source in log lines ("scene Title, object X, Foo").
    JsonReader(const JsonValue& object, std::string context, RefReader* refs = nullptr);
    // The context "head, tail" from two pieces that outlive the reader: the
    // text is put together only when a line is logged.
    JsonReader(const JsonValue& object, std::string_view head, std::string_view tail, RefReader* refs = nullptr);
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;
    bool IsReading() const override { return true; }
    void Bool(std::string_view name, bool& v) override;
    void Byte(std::string_view name, std::uint8_t& v) override;
    void Int(std::string_view name, int& v) override;
    void Float(std::string_view name, float& v) override;
    void Double(std::string_view name, double& v) override;
    void String(std::string_view name, std::string& v) override;
    void Date(std::string_view name, DateTime& v) override;
    void Vector(std::string_view name, float* xs, int n, VectorKind kind) override;
    void Enum(std::string_view name, int& value, const EnumTable& table) override;
    void Record(std::string_view name, RecordAccess& r) override;
    void List(std::string_view name, ListAccess& l) override;
    void Reference(std::string_view name, RefAccess& r) override;
    void Event(std::string_view name, AuthoredEvent& e) override;
    void Curve(std::string_view name, AnimationCurve& c) override;

    // Reads `fields` from the object and logs keys no field consumed (except `ignore`).
    void ReadAll(const std::function<void(FieldVisitor&)>& fields, std::initializer_list<std::string_view> ignore = {});
    // Number of problems logged (unknown keys, wrong types, refused numbers).
    int Problems() const { return problems_; }
    // Fields of the wrong type, and numbers refused as out of range; both kept their defaults.
    int WrongTypes() const { return wrongTypes_; }
    int Refused() const { return refused_; }

private:
    // Which members of an object some field consumed, by member index: an
    // object's members lie side by side, so a value's place gives its index.
    class UsedKeys {
    public:
        void Mark(std::size_t i) {
            if (i < 64) low_ |= std::uint64_t(1) << i;
            else {
                if (high_.size() <= (i - 64) / 64) high_.resize((i - 64) / 64 + 1);
                high_[(i - 64) / 64] |= std::uint64_t(1) << ((i - 64) % 64);
            }
        }
        bool Has(std::size_t i) const {
            if (i < 64) return (low_ >> i) & 1;
            std::size_t w = (i - 64) / 64;
            return w < high_.size() && ((high_[w] >> ((i - 64) % 64)) & 1);
        }

    private:
        std::uint64_t low_ = 0;
        std::vector<std::uint64_t> high_;
    };

    std::string Context() const;
    const JsonValue* Take(std::string_view name);
    void Wrong(std::string_view name, std::string_view want);
    void OutOfRange(std::string_view name);
    bool FloatOf(const JsonValue& j, std::string_view name, float& out);
    void ReportUnknown(const JsonValue& obj, const UsedKeys& used, std::initializer_list<std::string_view> ignore);

    const JsonValue* cur_;
    const JsonValue* elem_ = nullptr;
    UsedKeys* used_ = nullptr;
    std::string ownedContext_;
    std::string_view head_;
    std::string_view tail_;
    bool hasTail_ = false;       // the tail is joined to the head with ", "
    std::string recordPath_;     // ".name" for each record being read
    RefReader* refs_;
    int problems_ = 0;
    int wrongTypes_ = 0;
    int refused_ = 0;
};

// How references are written; the default writes null.
using RefWriter = std::function<nlohmann::ordered_json(Object*, Component*)>;

class JsonWriter final : public FieldVisitor {
public:
    explicit JsonWriter(OrderedJson& out, RefWriter refs = nullptr);
    bool IsReading() const override { return false; }
    void Bool(std::string_view name, bool& v) override { Put(name, v); }
    void Byte(std::string_view name, std::uint8_t& v) override { Put(name, int(v)); }
    void Int(std::string_view name, int& v) override { Put(name, v); }
    void Float(std::string_view name, float& v) override;
    void Double(std::string_view name, double& v) override { Put(name, v); }
    void String(std::string_view name, std::string& v) override { Put(name, v); }
    void Date(std::string_view name, DateTime& v) override;
    void Vector(std::string_view name, float* xs, int n, VectorKind kind) override;
    void Enum(std::string_view name, int& value, const EnumTable& table) override;
    void Record(std::string_view name, RecordAccess& r) override;
    void List(std::string_view name, ListAccess& l) override;
    void Reference(std::string_view name, RefAccess& r) override;
    void Event(std::string_view name, AuthoredEvent& e) override;
    void Curve(std::string_view name, AnimationCurve& c) override;

private:
    void Put(std::string_view name, OrderedJson v);
    OrderedJson* cur_;
    OrderedJson* elem_ = nullptr;
    RefWriter refs_;
};

// A float as JSON with its shortest text ("0.1", not "0.10000000149").
OrderedJson FloatJson(float f);

// Compact JSON of a record's fields, keys in declared order.
template <HasFields T> std::string ToJsonText(T& record) {
    OrderedJson out = OrderedJson::object();
    JsonWriter w(out);
    record.Fields(w);
    return out.dump();
}
// What a fill met besides unknown keys: fields that kept their defaults.
struct JsonReadReport {
    int wrongTypes = 0;
    int refused = 0;  // numbers out of range
};
// Fills fields from JSON text; false (and a log line) when the text is not a JSON object.
bool FillFromJsonText(std::string_view text, const std::function<void(FieldVisitor&)>& fields, std::string_view context,
                      JsonReadReport* report = nullptr);
template <HasFields T>
bool FromJsonText(std::string_view text, T& record, std::string_view context = "record", JsonReadReport* report = nullptr) {
    return FillFromJsonText(text, [&](FieldVisitor& v) { record.Fields(v); }, context, report);
}

}  // namespace eng
