/*
 * Serialises a record to the binary object format, or wraps raw bytes in it. WriteRecord runs a
 * Capture over the fields, which nests further Captures for records, enums and lists, and gives
 * the finished tree to an Emitter. Ids follow the order of writing, not of visiting, which is why
 * numbering waits for the second stage. Strings are held as views through both stages, so the
 * record must not change until the bytes are returned. WriteByteArray needs no tree and writes its
 * one object directly.
 */
#include "engine/serial/NrbfWriter.h"

#include <bit>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/serial/ByteIo.h"
#include "engine/serial/NrbfFormat.h"
#include "engine/serial/OptionalString.h"

namespace eng::nrbf {
namespace {

// First the record is captured into a small tree of objects, then the tree is
// written breadth first, as the runtime's writer queues referenced objects.

struct OutObject;

// The kind says which of the other fields counts. The default, Null, also stands for the spare
// slots of a list's array.
struct OutValue {
    enum Kind : std::uint8_t { Null, Prim, Text, Object } kind = Null;
    PrimitiveType prim = PrimitiveType::None;
    std::uint64_t bits = 0;
    std::string_view text;  // the record's own string, alive while it is written
    std::unique_ptr<OutObject> object;
};

// The type describes the field, not its present value, so it is set even when the value is Null.
struct OutMember {
    std::string name;
    BinaryType type = BinaryType::Primitive;
    std::string typeName;  // SystemClass and Class members
    OutValue value;
};

// A Class uses members, the two array kinds use elements. Objects are owned by the OutValue that
// holds them, and the Emitter keeps plain pointers to them.
struct OutObject {
    enum Kind : std::uint8_t { Class, StringArray, ClassArray } kind = Class;
    std::string typeName;    // the class, or the element class of a ClassArray
    bool system = false;     // a runtime type: no library
    bool valueType = false;  // written inline with a negative id (a boxed enum)
    std::vector<OutMember> members;
    std::vector<OutValue> elements;  // arrays: the capacity, padded with nulls
};

// These five fields come in the order Parser::Run expects. The reader finds the top object by
// rootId, so that object must be written with the same id.
void Header(serial::ByteWriter& w, std::int32_t rootId) {
    w.U8(std::uint8_t(RecordKind::SerializedStreamHeader));
    w.I32(rootId);
    w.I32(-1);  // header id
    w.I32(1);   // major version
    w.I32(0);   // minor version
}

// An element type Foo in library Bar gives the list prefix followed by "Foo, Bar]]". Strings name
// the runtime's assembly in place of the library.
std::string ListTypeName(const FieldType& element, std::string_view library) {
    std::string name(kListPrefix);
    if (element.kind == FieldKind::String) name += kSystemString;
    else name += std::string(element.typeName) + ", " + std::string(library);
    return name + "]]";
}

// Appends an OutMember to out_ for each visited field the format can hold. The visiting order
// becomes the member order on the wire. Nested contents go to another Capture with a vector of its
// own.
class Capture final : public FieldVisitor, public serial::OptionalStringVisitor {
public:
    Capture(std::vector<OutMember>& out, std::string_view library) : out_(out), library_(library) {}
    bool IsReading() const override { return false; }

    void Bool(std::string_view n, bool& v) override { Prim(n, PrimitiveType::Boolean, v ? 1 : 0); }
    void Byte(std::string_view n, std::uint8_t& v) override { Prim(n, PrimitiveType::Byte, v); }
    // The cast through 32 bits keeps a negative number from filling the upper half: -1 becomes
    // 0xFFFFFFFF.
    void Int(std::string_view n, int& v) override { Prim(n, PrimitiveType::Int32, std::uint32_t(v)); }
    void Float(std::string_view n, float& v) override { Prim(n, PrimitiveType::Single, std::bit_cast<std::uint32_t>(v)); }
    void Double(std::string_view n, double& v) override { Prim(n, PrimitiveType::Double, std::bit_cast<std::uint64_t>(v)); }
    void Date(std::string_view n, DateTime& v) override {
        // The mask keeps the ticks out of the top two bits, which carry the kind; Filler::Date
        // takes the same layout apart.
        Prim(n, PrimitiveType::DateTime, (std::uint64_t(v.ticks) & kTickMask) | (std::uint64_t(v.kind) << 62));
    }
    void String(std::string_view n, std::string& v) override {
        auto& m = Add(n, BinaryType::String);
        m.value.kind = OutValue::Text;
        m.value.text = v;
    }
    void OptionalString(std::string_view n, std::optional<std::string>& v) override {
        // An absent string still adds its member, with a Null value, so the class has the same
        // members whether or not the string is set.
        if (v) String(n, *v);
        else Add(n, BinaryType::String);
    }
    void Enum(std::string_view n, int& value, const EnumTable& table) override {
        auto& m = Add(n, BinaryType::Class, table.TypeName());
        auto box = NewObject(m, table.TypeName());
        // Marks the box for inline writing: Emitter::Value gives it a negative id and does not
        // queue it.
        box->valueType = true;
        Capture(box->members, library_).Int(kEnumValueMember, value);
    }
    void Record(std::string_view n, RecordAccess& r) override {
        auto& m = Add(n, BinaryType::Class, r.TypeName());
        auto* o = NewObject(m, r.TypeName());
        // The inner Capture fills the new object's own vector, so the nested fields do not mix
        // with those of the outer record.
        Capture inner(o->members, library_);
        r.Fields(inner);
    }
    void List(std::string_view n, ListAccess& l) override {
        FieldType element = l.ElementType();
        bool strings = element.kind == FieldKind::String;
        // Strings and records are the element kinds handled here; for any other the whole member
        // is left out.
        if (!strings && element.kind != FieldKind::Record) {
            log::Error("object graph: list '{}' has elements the save format does not hold", n);
            return;
        }
        std::string listType = ListTypeName(element, library_);
        auto& m = Add(n, BinaryType::SystemClass, listType);
        auto* list = NewObject(m, listType);
        list->system = true;

        // This reference points into list->members and goes stale once _size is appended below.
        // The array is therefore attached at once and reached through its own pointer afterwards.
        auto& items = strings ? Member(list->members, "_items", BinaryType::StringArray)
                              : Member(list->members, "_items", BinaryType::Class, std::string(element.typeName) + "[]");
        auto* array = NewObject(items, std::string(element.typeName));
        array->kind = strings ? OutObject::StringArray : OutObject::ClassArray;
        // Elements are captured as if they were members of a class; then their values are moved
        // into the array and the names dropped.
        std::vector<OutMember> captured;
        Capture each(captured, library_);
        for (size_t i = 0; i < l.Size(); ++i) l.Element(each, i);
        // The runtime's list grows its array 4, 8, 16, ...; empty lists share one empty array.
        size_t size = captured.size();
        // The capacity is the next power of two, but at least 4: 3 elements get 4 slots, 5 get 8,
        // and none get 0. The spare slots stay Null and Elements writes them as one run.
        array->elements.resize(size == 0 ? 0 : std::max<size_t>(4, std::bit_ceil(size)));
        for (size_t i = 0; i < size; ++i) array->elements[i] = std::move(captured[i].value);

        int count = static_cast<int>(size);
        // Filler::List relies on _size to know where the elements end, since the array is longer
        // than the list when slots are spare.
        Capture(list->members, library_).Int("_size", count);
        Capture(list->members, library_).Int("_version", count);  // as if each was added once
    }
    void Vector(std::string_view n, float*, int, VectorKind) override {
        log::Error("object graph: vector field '{}' is not part of the save format", n);
    }

    static constexpr std::uint64_t kTickMask = (std::uint64_t(1) << 62) - 1;

private:
    // The returned reference lasts only until another member is added to the same vector.
    static OutMember& Member(std::vector<OutMember>& into, std::string_view n, BinaryType t, std::string typeName = {}) {
        auto& m = into.emplace_back();
        m.name = n;
        m.type = t;
        m.typeName = std::move(typeName);
        return m;
    }
    OutMember& Add(std::string_view n, BinaryType t, std::string_view typeName = {}) {
        return Member(out_, n, t, std::string(typeName));
    }
    // The returned pointer stays valid when the member is moved, because the object is on the
    // heap; List and Record use it after further additions.
    static OutObject* NewObject(OutMember& m, std::string_view typeName) {
        m.value.kind = OutValue::Object;
        m.value.object = std::make_unique<OutObject>();
        m.value.object->typeName = typeName;
        return m.value.object.get();
    }
    // The bits are held as a number, whatever the type; Emitter::Value cuts them to the
    // primitive's size.
    void Prim(std::string_view n, PrimitiveType t, std::uint64_t bits) {
        auto& m = Add(n, BinaryType::Primitive);
        m.value.kind = OutValue::Prim;
        m.value.prim = t;
        m.value.bits = bits;
    }

    std::vector<OutMember>& out_;
    std::string_view library_;
};

// Writes one tree, once: the counter, tables and queue run on from object to object, and Run moves
// the buffer out at the end.
class Emitter {
public:
    explicit Emitter(std::string_view library) : library_(library) {}

    std::vector<std::uint8_t> Run(const OutObject& root) {
        // The counter starts at 1, so the root gets id 1. The library takes 2 when the root's
        // class record asks for it.
        std::int32_t rootId = Identify().first;
        Header(w_, rootId);
        queue_.push_back({&root, rootId});
        while (!queue_.empty()) {
            auto [o, id] = queue_.front();
            queue_.pop_front();
            Object(*o, id);
        }
        w_.U8(std::uint8_t(RecordKind::MessageEnd));
        return std::move(w_.Data());
    }

private:
    // The runtime's id generator: every look-up takes a number from one
    // counter, except a repeat of the look-up just before; a new object
    // gets the number its look-up took. Strings are shared by value, empty
    // arrays by element type (`table` says which); a new object has no key.
    using Table = std::unordered_map<std::string_view, std::int32_t>;
    std::pair<std::int32_t, bool> Identify(Table* table = nullptr, std::string_view key = {}) {
        // With the counter at 5, a new string "a" gets 5 and "b" gets 6. Then "a" again returns 5
        // but uses up 7, and "a" straight after that returns 5 from this line and uses up nothing.
        if (table && table == previousTable_ && key == previousKey_) return {previousId_, false};
        std::int32_t taken = counter_++;
        std::int32_t id = taken;
        bool isNew = true;
        if (table) {
            // An existing entry is left alone, so a known key returns its old id and the number
            // just taken is skipped.
            auto [it, inserted] = table->try_emplace(key, taken);
            id = it->second;
            isNew = inserted;
        }
        previousTable_ = table;
        previousKey_ = key;
        previousId_ = id;
        return {id, isNew};
    }

    // Written once, when its id is first needed. It is a record of its own, so it has to be called
    // before the caller writes the first byte of another record.
    void Library() {
        if (libraryId_ != 0) return;
        libraryId_ = Identify().first;
        w_.U8(std::uint8_t(RecordKind::BinaryLibrary));
        w_.I32(libraryId_);
        w_.String(library_);
    }

    void Object(const OutObject& o, std::int32_t id) {
        switch (o.kind) {
            case OutObject::Class: Class(o, id); break;
            case OutObject::StringArray:
                w_.U8(std::uint8_t(RecordKind::ArraySingleString));
                w_.I32(id);
                w_.I32(static_cast<std::int32_t>(o.elements.size()));
                Elements(o);
                break;
            case OutObject::ClassArray:
                Library();
                w_.U8(std::uint8_t(RecordKind::BinaryArray));
                w_.I32(id);
                w_.U8(0);  // single-dimensional
                w_.I32(1);  // rank
                w_.I32(static_cast<std::int32_t>(o.elements.size()));
                w_.U8(std::uint8_t(BinaryType::Class));
                w_.String(o.typeName);
                w_.I32(libraryId_);
                Elements(o);
                break;
        }
    }

    void Class(const OutObject& o, std::int32_t id) {
        if (!o.system) Library();
        // A system class needs the library too if a member is typed by it, as a list of records is
        // through _items: the description below writes libraryId_ for that member.
        for (auto& m : o.members)
            if (m.type == BinaryType::Class) Library();
        // The first object of a type name carries the description and later ones point to it: if
        // the first Foo has id 7, a Foo with id 8 starts with ClassWithId, 8, 7. The values follow
        // in both cases, so objects with the same type name must have the same members in the same
        // order.
        auto known = metadata_.find(o.typeName);
        if (known != metadata_.end()) {
            w_.U8(std::uint8_t(RecordKind::ClassWithId));
            w_.I32(id);
            w_.I32(known->second);
        } else {
            metadata_.emplace(o.typeName, id);
            w_.U8(std::uint8_t(o.system ? RecordKind::SystemClassWithMembersAndTypes : RecordKind::ClassWithMembersAndTypes));
            w_.I32(id);
            w_.String(o.typeName);
            w_.I32(static_cast<std::int32_t>(o.members.size()));
            // Separate passes, because the format groups the names, the type bytes and the
            // additional information. Parser::ClassHeader reads them back in this order.
            for (auto& m : o.members) w_.String(m.name);
            for (auto& m : o.members) w_.U8(std::uint8_t(m.type));
            for (auto& m : o.members) {
                if (m.type == BinaryType::Primitive) w_.U8(std::uint8_t(m.value.prim));
                else if (m.type == BinaryType::SystemClass) w_.String(m.typeName);
                else if (m.type == BinaryType::Class) {
                    w_.String(m.typeName);
                    w_.I32(libraryId_);
                }
            }
            if (!o.system) w_.I32(libraryId_);
        }
        for (auto& m : o.members) {
            if (m.value.kind == OutValue::Null) w_.U8(std::uint8_t(RecordKind::ObjectNull));
            else Value(m.value);
        }
    }

    // Array items: runs of nulls are written as one record.
    void Elements(const OutObject& o) {
        std::int32_t nulls = 0;
        auto flush = [&] {
            // The short form counts in one byte, so 255 nulls still fit and 256 need the form with
            // a four-byte count. Three nulls take two bytes in all.
            if (nulls == 1) w_.U8(std::uint8_t(RecordKind::ObjectNull));
            else if (nulls > 1 && nulls < 256) {
                w_.U8(std::uint8_t(RecordKind::ObjectNullMultiple256));
                w_.U8(static_cast<std::uint8_t>(nulls));
            } else if (nulls >= 256) {
                w_.U8(std::uint8_t(RecordKind::ObjectNullMultiple));
                w_.I32(nulls);
            }
            nulls = 0;
        };
        for (auto& e : o.elements) {
            if (e.kind == OutValue::Null) {
                ++nulls;
                continue;
            }
            // The run has to go out before the element that ends it, or the items would change
            // places.
            flush();
            Value(e);
        }
        // Writes the nulls after the last element, such as the three spare slots of a list of 5.
        flush();
    }

    void Value(const OutValue& v) {
        switch (v.kind) {
            // Nothing is written here: Class and Elements deal with nulls before they call this.
            case OutValue::Null: break;
            case OutValue::Prim: {
                // A primitive member has no record kind in front, as its type is in the class
                // description. The lowest byte goes first, so 300 as Int32 is 2C 01 00 00.
                int size = PrimitiveSize(v.prim);
                for (int i = 0; i < size; ++i) w_.U8(static_cast<std::uint8_t>(v.bits >> (8 * i)));
                break;
            }
            case OutValue::Text: {
                // The text is written in place where it first occurs; an equal string later on is
                // just a reference to it.
                auto [id, isNew] = Identify(&strings_, v.text);
                if (isNew) {
                    w_.U8(std::uint8_t(RecordKind::BinaryObjectString));
                    w_.I32(id);
                    w_.String(v.text);
                } else {
                    Reference(id);
                }
                break;
            }
            case OutValue::Object: {
                const OutObject& o = *v.object;
                if (o.valueType) {
                    // A box takes its number from the shared counter but negated: at 9 it gets -9,
                    // and the next number is 10. Its record stands where the value belongs, so no
                    // reference is written.
                    std::int32_t id = -(counter_++);
                    Object(o, id);
                    break;
                }
                // Empty arrays of one element type share a single object, so from the second on
                // nothing is queued and just the reference is written. String and class arrays
                // have separate tables because they are different kinds of record.
                bool sharedEmpty = o.kind != OutObject::Class && o.elements.empty();
                auto [id, isNew] = sharedEmpty ? Identify(o.kind == OutObject::StringArray ? &emptyStringArrays_ : &emptyClassArrays_, o.typeName)
                                               : Identify();
                // The id is fixed now, while the object's record follows when the queue reaches
                // it. References thus point forward, which the parser allows for by checking them
                // at the end.
                if (isNew) queue_.push_back({&o, id});
                Reference(id);
                break;
            }
        }
    }

    void Reference(std::int32_t id) {
        w_.U8(std::uint8_t(RecordKind::MemberReference));
        w_.I32(id);
    }

    std::string_view library_;
    serial::ByteWriter w_;
    std::int32_t counter_ = 1;
    std::int32_t libraryId_ = 0;
    // The keys are views of the record's strings and of type names in the tree, so both must
    // outlive the Emitter.
    Table strings_, emptyStringArrays_, emptyClassArrays_;
    const Table* previousTable_ = nullptr;
    std::string_view previousKey_;
    std::int32_t previousId_ = 0;
    std::map<std::string, std::int32_t, std::less<>> metadata_;
    std::deque<std::pair<const OutObject*, std::int32_t>> queue_;
};

}  // namespace

// The local top owns the whole tree and outlives the Emitter, which holds pointers into it.
std::vector<std::uint8_t> WriteRecord(RecordAccess& root, std::string_view libraryName) {
    OutObject top;
    top.typeName = root.TypeName();
    Capture capture(top.members, libraryName);
    root.Fields(capture);
    return Emitter(libraryName).Run(top);
}

std::vector<std::uint8_t> WriteByteArray(std::span<const std::uint8_t> bytes) {
    serial::ByteWriter w;
    // The root id in the header and the id of the array below are both 1, which is how
    // ReadByteArray finds the array as the root.
    Header(w, 1);
    w.U8(std::uint8_t(RecordKind::ArraySinglePrimitive));
    w.I32(1);
    w.I32(static_cast<std::int32_t>(bytes.size()));
    w.U8(std::uint8_t(PrimitiveType::Byte));
    w.Bytes(bytes);
    w.U8(std::uint8_t(RecordKind::MessageEnd));
    return std::move(w.Data());
}

}  // namespace eng::nrbf
