/*
 * Fills records from a parsed graph, led by the record's own fields and not by the data.
 * ReadRecord parses the bytes, checks the root and passes a Filler to root.Fields; each visitor
 * call looks its member up by name and converts it, and nested records and list items get a Filler
 * of their own. They share one FillState, and once it holds an error every look-up returns
 * nothing, so the rest of the visit runs through without changing fields. ReadByteArray skips the
 * visitors and moves the bytes out of the root.
 */
#include "engine/serial/NrbfReader.h"

#include <bit>

#include "engine/serial/Cat.h"
#include "engine/serial/NrbfGraph.h"
#include "engine/serial/OptionalString.h"

namespace eng::nrbf {
namespace {

using serial::Cat;

// Shared by the visitors of one read: the first failure, and the bounds that
// keep a graph of shared or cyclic objects from running away.
struct FillState {
    const Graph& g;
    std::string error;
    std::vector<std::int32_t> path;  // records being filled, outermost first
    // Look-ups made so far, list items included, counted in Find against kMaxWork.
    size_t work = 0;

    // A non-empty reason is the only mark of failure, so Fail must not be given an empty string.
    bool Failed() const { return !error.empty(); }
    void Fail(std::string why) {
        if (error.empty()) error = std::move(why);
    }
};

// An object referred to from several places is filled again for each, so a small graph can ask for
// much work without any cycle: ten levels of records with four references each to the next come to
// 4^10, over a million fills.
constexpr size_t kMaxWork = 1 << 22;

bool IsInteger(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean: case PrimitiveType::Byte: case PrimitiveType::SByte:
        case PrimitiveType::Int16: case PrimitiveType::UInt16: case PrimitiveType::Int32:
        case PrimitiveType::UInt32: case PrimitiveType::Int64: case PrimitiveType::UInt64: return true;
        default: return false;
    }
}

// The parser leaves the bits above a value's size zero, so narrow signed types are widened through
// their own type: 0xFFFE is -2 as Int16 but 65534 as UInt16, which takes the default branch.
std::int64_t SignExtend(std::uint64_t bits, PrimitiveType t) {
    switch (t) {
        case PrimitiveType::SByte: return std::int8_t(bits);
        case PrimitiveType::Int16: return std::int16_t(bits);
        case PrimitiveType::Int32: return std::int32_t(bits);
        default: return std::int64_t(bits);
    }
}

// Fills the fields of one record, or (for list items) takes one value under any name.
class Filler final : public FieldVisitor, public serial::OptionalStringVisitor {
public:
    // Exactly one of record_ and item_ is set, and Find decides by item_. Both point into the
    // graph, which must outlive the Filler.
    Filler(FillState& s, const GraphObject* record) : s_(s), record_(record) {}
    Filler(FillState& s, const GraphValue* item) : s_(s), item_(item) {}
    bool IsReading() const override { return true; }

    void Bool(std::string_view n, bool& v) override {
        // An empty result means the member is missing or the read has failed; v keeps its value in
        // both cases.
        if (auto i = Integer(n)) v = *i != 0;
    }
    void Byte(std::string_view n, std::uint8_t& v) override {
        if (auto i = Integer(n)) v = static_cast<std::uint8_t>(*i);
    }
    void Int(std::string_view n, int& v) override {
        if (auto i = Integer(n)) v = static_cast<int>(*i);
    }
    void Enum(std::string_view n, int& v, const EnumTable&) override { Int(n, v); }
    void Float(std::string_view n, float& v) override {
        if (auto d = Real(n)) v = static_cast<float>(*d);
    }
    void Double(std::string_view n, double& v) override {
        if (auto d = Real(n)) v = *d;
    }
    void Date(std::string_view n, DateTime& v) override {
        const GraphValue* x = Find(n);
        if (!x) return;
        if (x->kind != GraphValue::Prim || x->prim != PrimitiveType::DateTime) return Mismatch(n, "a date-time");
        // The low 62 bits are the ticks and the top two the kind, so a top pair of 01 means UTC
        // and the mask keeps it out of the ticks.
        v.ticks = std::int64_t(x->bits & ((std::uint64_t(1) << 62) - 1));
        auto kind = x->bits >> 62;
        v.kind = kind == 0 ? DateKind::Unspecified : kind == 1 ? DateKind::Utc : DateKind::Local;  // 3: local, ambiguous in DST
    }
    void String(std::string_view n, std::string& v) override {
        std::optional<std::string> s;
        // A stored null becomes an empty string, as a plain string cannot hold null.
        if (Text(n, s)) v = s.value_or("");
    }
    void OptionalString(std::string_view n, std::optional<std::string>& v) override { Text(n, v); }
    void Record(std::string_view n, RecordAccess& r) override {
        const GraphValue* x = Find(n);
        if (!x || x->kind == GraphValue::Null) return;
        const GraphObject* o = Target(*x);
        if (!o || o->kind != GraphObject::Class) return Mismatch(n, "an object");
        // A record with an empty type name accepts an object of any class.
        if (!r.TypeName().empty() && o->cls->name != r.TypeName())
            return s_.Fail(Cat("member '", n, "' is a ", o->cls->name, ", not a ", r.TypeName()));
        // The path holds the records around this one, so a loop is caught at its first repeat: if
        // 1 holds 2 and 2 holds 1, the path is 1, 2 when 1 comes up again. Two members may share
        // an object, since its id is popped after the first is filled.
        for (auto id : s_.path)
            if (id == x->ref) return s_.Fail(Cat("object ", id, " refers back to itself"));
        if (s_.path.size() >= size_t(kMaxDepth)) return s_.Fail("records nested too deep");
        s_.path.push_back(x->ref);
        Filler inner(s_, o);
        r.Fields(inner);
        s_.path.pop_back();
    }
    void List(std::string_view n, ListAccess& l) override {
        const GraphValue* x = Find(n);
        if (!x || x->kind == GraphValue::Null) return;
        const GraphObject* o = Target(*x);
        if (!o) return Mismatch(n, "a list");
        const GraphObject* items = o;
        size_t size = o->values.size();
        if (o->kind == GraphObject::Class) {  // a generic list: _items, _size, _version
            // The list object is read like a record. A missing _size leaves count at 0.
            Filler list(s_, o);
            int count = 0;
            list.Int("_size", count);
            const GraphValue* array = list.Find("_items");
            // A failed look-up gives null too, which would otherwise pass for a list without
            // items.
            if (s_.Failed()) return;
            items = array && array->kind == GraphValue::Ref ? Target(*array) : nullptr;
            if (count == 0 && !items) return l.Resize(0);
            if (!items || items->kind != GraphObject::Array) return Mismatch(n, "a list with items");
            if (count < 0 || size_t(count) > items->values.size())
                return s_.Fail(Cat("list '", n, "' holds ", count, " of ", items->values.size(), " items"));
            // _items is as long as the capacity, not the list: with 5 elements in 8 slots, _size
            // is 5 and the last three slots are not visited.
            size = size_t(count);
        } else if (o->kind != GraphObject::Array) {
            return Mismatch(n, "a list");
        }
        l.Resize(size);
        for (size_t i = 0; i < size && !s_.Failed(); ++i) {
            // This Filler answers to whatever name the list passes, as array items have none.
            Filler item(s_, &items->values[i]);
            l.Element(item, i);
        }
    }
    void Vector(std::string_view, float*, int, VectorKind) override {}

private:
    const GraphValue* Find(std::string_view n) {
        if (s_.Failed()) return nullptr;
        if (++s_.work > kMaxWork) {
            s_.Fail("too many shared objects");
            return nullptr;
        }
        if (item_) return item_;
        const GraphClass& c = *record_->cls;
        // Values run parallel to the members, as Parser::Members places them, so the index of the
        // name is the index of the value.
        for (size_t i = 0; i < c.members.size(); ++i)
            if (c.members[i] == n) return &record_->values[i];
        return nullptr;
    }
    const GraphObject* Target(const GraphValue& v) {
        if (v.kind != GraphValue::Ref) return nullptr;
        return s_.g.Find(v.ref);  // the parser has checked that it exists
    }
    // True when the member is there: a string, or null.
    bool Text(std::string_view n, std::optional<std::string>& v) {
        // v is untouched when the member is missing or of the wrong kind; a stored null clears it.
        const GraphValue* x = Find(n);
        if (!x) return false;
        if (x->kind == GraphValue::Null) {
            v.reset();
            return true;
        }
        const GraphObject* o = Target(*x);
        if (!o || o->kind != GraphObject::String) {
            Mismatch(n, "a string");
            return false;
        }
        v = o->text;
        return true;
    }
    void Mismatch(std::string_view n, std::string_view wanted) {
        s_.Fail(Cat("member '", n, "' is not ", wanted));
    }
    // Integers and booleans read as one another; an enum may come boxed
    // (a value object with one member) or plain.
    std::optional<std::int64_t> Integer(std::string_view n) {
        const GraphValue* x = Find(n);
        if (!x) return std::nullopt;
        if (x->kind == GraphValue::Ref) {
            // A box is known by its shape, a class object with exactly one primitive value; its
            // names are not compared. Any other reference leaves x as it is and is refused below.
            const GraphObject* o = Target(*x);
            if (o && o->kind == GraphObject::Class && o->values.size() == 1 && o->values[0].kind == GraphValue::Prim)
                x = &o->values[0];
        }
        if (x->kind != GraphValue::Prim || !IsInteger(x->prim)) {
            Mismatch(n, "a number");
            return std::nullopt;
        }
        return SignExtend(x->bits, x->prim);
    }
    std::optional<double> Real(std::string_view n) {
        const GraphValue* x = Find(n);
        if (!x) return std::nullopt;
        // Either width serves both field types: a Single is widened to double here, and Float
        // narrows it again. Integers are refused.
        if (x->kind == GraphValue::Prim && x->prim == PrimitiveType::Single)
            return std::bit_cast<float>(static_cast<std::uint32_t>(x->bits));
        if (x->kind == GraphValue::Prim && x->prim == PrimitiveType::Double) return std::bit_cast<double>(x->bits);
        Mismatch(n, "a real number");
        return std::nullopt;
    }

    FillState& s_;
    const GraphObject* record_ = nullptr;
    const GraphValue* item_ = nullptr;
};

}  // namespace

bool ReadRecord(std::span<const std::uint8_t> bytes, RecordAccess& root, std::string* error) {
    Graph g;
    std::string why;
    FillState s{g, {}, {}, 0};
    if (!ParseGraph(bytes, g, why)) {
        s.Fail(std::move(why));
    } else {
        // Not null, since ParseGraph has found the root.
        const GraphObject* top = g.Find(g.rootId);
        if (top->kind != GraphObject::Class) {
            s.Fail("root is not an object");
        } else if (!root.TypeName().empty() && top->cls->name != root.TypeName()) {
            s.Fail(Cat("root is a ", top->cls->name, ", not a ", root.TypeName()));
        } else {
            // No Record call puts the root on the path, so it is done here. Without it, a member
            // referring back to the root would be filled once more before the loop was noticed.
            s.path.push_back(g.rootId);
            Filler f(s, top);
            root.Fields(f);
        }
    }
    // Written on success too, and then empty.
    if (error) *error = s.error;
    return !s.Failed();
}

std::optional<std::vector<std::uint8_t>> ReadByteArray(std::span<const std::uint8_t> bytes, std::string* error) {
    Graph g;
    std::string why;
    if (ParseGraph(bytes, g, why)) {
        // Reached through the map and not the const Find, so that the bytes can be moved out
        // instead of copied. On success *error is left as it was.
        GraphObject* top = &g.objects.at(g.rootId);
        if (top->kind == GraphObject::ByteArray) return std::move(top->bytes);
        why = "root is not a byte array";
    }
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace eng::nrbf
