/*
 * Turns a byte stream into a Graph in one forward pass. Parser::Run checks the header, then hands
 * each top-level record to Object, which reads class members and array items through Item; Item
 * calls back into Object when a whole record stands in place of a value. References may point
 * forward, so they are kept as ids and checked once the end record is reached. Class descriptions
 * are registered as they are met, because later objects name them by id. A step that fails returns
 * false, its callers stop at once, and the first reason stays in the parser's error.
 */
#include "engine/serial/NrbfGraph.h"

#include <unordered_set>

#include "engine/serial/ByteIo.h"
#include "engine/serial/Cat.h"

namespace eng::nrbf {
namespace {

using serial::Cat;

// One parser serves one stream: ids, descriptions and the value budget build up in its fields and
// Run does not reset them. The graph is filled in place, so after a failure it may hold some of
// the objects.
class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, Graph& g) : in_(bytes), g_(g) {}

    bool Run() {
        if (RecordKind(in_.U8()) != RecordKind::SerializedStreamHeader) return Fail("no stream header");
        g_.rootId = in_.I32();
        in_.I32();  // header id
        std::int32_t major = in_.I32(), minor = in_.I32();
        // The header fields are read first and tested together, so a short header is reported as
        // truncated before its version numbers are looked at.
        if (!in_.Ok()) return Fail("truncated header");
        if (major != 1 || minor != 0) return Fail(Cat("format version ", major, ".", minor));
        for (;;) {
            // The end record is the one successful way out of this loop; bytes after it are not
            // looked at.
            auto kind = RecordKind(in_.U8());
            if (!in_.Ok()) return Fail("no end record");
            if (kind == RecordKind::MessageEnd) break;
            if (kind == RecordKind::BinaryLibrary) {
                if (!Library()) return false;
                continue;
            }
            if (!Object(kind, 0)) return false;
        }
        // ReadRecord and ReadByteArray use the root without a null test, so its presence has to be
        // settled here.
        if (!g_.Find(g_.rootId)) return Fail(Cat("root object ", g_.rootId, " missing"));
        // This has to wait for the end record, as an object may refer to others written much
        // later. Once it has passed, Find gives an object for every Ref value in the graph.
        for (auto& [id, o] : g_.objects)
            for (auto& v : o.values)
                if (v.kind == GraphValue::Ref && !g_.Find(v.ref)) return Fail(Cat("dangling reference to ", v.ref));
        return true;
    }

    std::string error;

private:
    // The first reason wins. The position is where the reader stands when the failure is noticed,
    // which can be past the field at fault.
    bool Fail(std::string why) {
        if (error.empty()) error = Cat(why, " at byte ", in_.Pos());
        return false;
    }
    // Lets a group of fields be read first and tested once, before their values are acted on.
    bool Intact() { return in_.Ok() || Fail("truncated"); }

    // The name is read to move past it and then dropped; the id is kept just to refuse a second
    // library under the same number.
    bool Library() {
        std::int32_t id = in_.I32();
        std::string name;
        in_.String(name);
        if (!Intact()) return false;
        if (!libraries_.insert(id).second) return Fail(Cat("library id ", id, " used twice"));
        return true;
    }

    // Charges n members or items to the budget of the whole graph before they are allocated.
    // values_ never exceeds kMaxValues, so the subtraction cannot wrap: with 1,048,000 spent, 576
    // remain and a request for 600 is refused.
    bool Spend(size_t n) {
        if (n > kMaxValues - values_) return Fail("too many values");
        values_ += n;
        return true;
    }

    // Ids may be negative, as the writer gives them to boxed enums, but not zero. An object is
    // stored after its contents are read, so one written inline enters the graph before the object
    // that holds it.
    bool Store(std::int32_t id, GraphObject&& o) {
        if (id == 0) return Fail("object id 0");
        if (!g_.objects.emplace(id, std::move(o)).second) return Fail(Cat("object id ", id, " used twice"));
        return true;
    }

    // One object record of the given kind; its id goes to *id when asked.
    bool Object(RecordKind kind, int depth, std::int32_t* idOut = nullptr) {
        // Depth counts objects written inline within one another, not references, which cost no
        // recursion. It is 0 for a top-level record and Item adds one, so 32 is still read and 33
        // is refused.
        if (depth > kMaxDepth) return Fail("objects nested too deep");
        std::int32_t id = 0;
        GraphObject o;
        switch (kind) {
            case RecordKind::ClassWithMembersAndTypes:
            case RecordKind::SystemClassWithMembersAndTypes:
                if (!ClassHeader(kind, id, o) || !Members(o, depth)) return false;
                break;
            // A further object of a class already described gives its own id and the id of the
            // object that carried the description; the member types are taken from there.
            case RecordKind::ClassWithId: {
                id = in_.I32();
                std::int32_t metadataId = in_.I32();
                if (!Intact()) return false;
                auto it = metadata_.find(metadataId);
                if (it == metadata_.end()) return Fail(Cat("class of object ", metadataId, " not described"));
                o.cls = it->second;
                if (!Members(o, depth)) return false;
                break;
            }
            case RecordKind::BinaryObjectString:
                o.kind = GraphObject::String;
                id = in_.I32();
                in_.String(o.text);
                if (!Intact()) return false;
                break;
            case RecordKind::ArraySingleString:
                o.kind = GraphObject::Array;
                id = in_.I32();
                // Items tests the stream before it uses the length, so the two reads need no test
                // here.
                if (!Items(o, in_.I32(), BinaryType::String, PrimitiveType::None, depth)) return false;
                break;
            case RecordKind::ArraySinglePrimitive: {
                id = in_.I32();
                std::int32_t length = in_.I32();
                auto prim = PrimitiveType(in_.U8());
                if (!Intact()) return false;
                if (prim == PrimitiveType::Byte) {
                    // The copy is bounded by the bytes left in the input, so it is not charged to
                    // Spend.
                    if (length < 0 || size_t(length) > in_.Left()) return Fail("byte array longer than the file");
                    o.kind = GraphObject::ByteArray;
                    auto b = in_.Bytes(size_t(length));
                    o.bytes.assign(b.begin(), b.end());
                } else {
                    o.kind = GraphObject::Array;
                    if (!Items(o, length, BinaryType::Primitive, prim, depth)) return false;
                }
                break;
            }
            case RecordKind::BinaryArray: {
                o.kind = GraphObject::Array;
                id = in_.I32();
                std::uint8_t shape = in_.U8();
                std::int32_t rank = in_.I32();
                if (!Intact()) return false;
                if (shape != 0 || rank != 1) return Fail("only single-dimensional arrays are read");
                std::int32_t length = in_.I32();
                BinaryType type;
                PrimitiveType prim;
                if (!TypeInfo(type, prim) || !Items(o, length, type, prim, depth)) return false;
                break;
            }
            default:
                return Fail(Cat("record kind ", int(kind), " not read"));
        }
        if (idOut) *idOut = id;
        return Store(id, std::move(o));
    }

    // Reads a class description and makes it known under the id of the object that carries it. The
    // order on the wire is fixed: names, all type bytes, the additional information of each type,
    // then the library id.
    bool ClassHeader(RecordKind kind, std::int32_t& id, GraphObject& o) {
        auto cls = std::make_unique<GraphClass>();
        id = in_.I32();
        in_.String(cls->name);
        std::int32_t count = in_.I32();
        if (!Intact()) return false;
        // Each name takes at least its length byte, so a count above the bytes left cannot be
        // right. Testing it first keeps the resizes below from allocating for it.
        if (count < 0 || size_t(count) > in_.Left()) return Fail("member count larger than the file");
        cls->members.resize(size_t(count));
        for (auto& m : cls->members) in_.String(m);
        cls->types.resize(size_t(count));
        cls->prims.resize(size_t(count), PrimitiveType::None);
        for (auto& t : cls->types) t = BinaryType(in_.U8());
        if (!Intact()) return false;
        for (size_t i = 0; i < cls->types.size(); ++i)
            if (!Extra(cls->types[i], cls->prims[i])) return false;
        if (kind == RecordKind::ClassWithMembersAndTypes) in_.I32();  // library id: any library is accepted
        if (!Intact()) return false;
        if (metadata_.count(id)) return Fail(Cat("object id ", id, " used twice"));
        // Registered before the members are read, so an object inline in this one can already use
        // the description. The GraphClass is on the heap, so these pointers hold while g_.classes
        // grows.
        o.cls = cls.get();
        metadata_.emplace(id, cls.get());
        g_.classes.push_back(std::move(cls));
        return true;
    }

    // The additional type information that follows a binary type.
    bool Extra(BinaryType type, PrimitiveType& prim) {
        // Names and library ids are read past and not kept, since the record that later fills the
        // member says itself what it is.
        std::string name;
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                prim = PrimitiveType(in_.U8());
                if (!Intact()) return false;
                if (PrimitiveSize(prim) == 0) return Fail(Cat("primitive type ", int(prim), " not read"));
                return true;
            case BinaryType::SystemClass:
                in_.String(name);
                return Intact();
            case BinaryType::Class:
                in_.String(name);
                in_.I32();
                return Intact();
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                return true;
        }
        // A byte cast to the enum can hold a value with no enumerator; such values fall out of the
        // switch to here.
        return Fail(Cat("member type ", int(type), " not read"));
    }

    // For an array the additional information stands right after its one type byte, unlike in a
    // class, where all the type bytes come first.
    bool TypeInfo(BinaryType& type, PrimitiveType& prim) {
        type = BinaryType(in_.U8());
        prim = PrimitiveType::None;
        return Intact() && Extra(type, prim);
    }

    // o.cls has to be set. Values are placed by position, so values[i] belongs to members[i],
    // which the look-up by name in Filler::Find rests on.
    bool Members(GraphObject& o, int depth) {
        const GraphClass& c = *o.cls;
        if (!Spend(c.members.size())) return false;
        o.values.resize(c.members.size());
        std::int32_t nulls = 0;
        for (size_t i = 0; i < c.members.size(); ++i)
            if (!Item(o.values[i], c.types[i], c.prims[i], nulls, depth)) return false;
        return nulls == 0 || Fail("null run longer than the object");
    }

    bool Items(GraphObject& o, std::int32_t length, BinaryType type, PrimitiveType prim, int depth) {
        if (!Intact()) return false;
        if (length < 0 || length > kMaxArrayLength) return Fail(Cat("array length ", length));
        // Every item takes a byte at least, except those inside a run of nulls.
        if (type == BinaryType::Primitive && size_t(length) * size_t(PrimitiveSize(prim)) > in_.Left())
            return Fail("array longer than the file");
        // A run of nulls can stand for many items in a few bytes, so the file's size does not
        // bound such an array; the length cap and this budget do.
        if (!Spend(size_t(length))) return false;
        o.values.resize(size_t(length));
        std::int32_t nulls = 0;
        for (auto& v : o.values)
            if (!Item(v, type, prim, nulls, depth)) return false;
        return nulls == 0 || Fail("null run longer than the array");
    }

    // One member or array item; `nulls` carries what is left of a run of nulls.
    bool Item(GraphValue& v, BinaryType type, PrimitiveType prim, std::int32_t& nulls, int depth) {
        // Nulls left from a run take no bytes of their own. A run of 3 makes the current item null
        // and leaves 2, which the next two calls use up here.
        if (nulls > 0) {
            --nulls;
            v.kind = GraphValue::Null;
            return true;
        }
        if (type == BinaryType::Primitive) {
            // Class members were tested in Extra, but the element type of an ArraySinglePrimitive
            // arrives here untested.
            if (PrimitiveSize(prim) == 0) return Fail(Cat("primitive type ", int(prim), " not read"));
            v.kind = GraphValue::Prim;
            v.prim = prim;
            auto b = in_.Bytes(size_t(PrimitiveSize(prim)));
            if (!Intact()) return false;
            // The lowest byte comes first: 2C 01 00 00 gives 0x12C, that is 300. Bits above the
            // primitive's size stay zero, which SignExtend depends on for unsigned types.
            for (size_t i = 0; i < b.size(); ++i) v.bits |= std::uint64_t(b[i]) << (8 * i);
            return true;
        }
        for (;;) {
            auto kind = RecordKind(in_.U8());
            if (!Intact()) return false;
            switch (kind) {
                case RecordKind::BinaryLibrary:
                    if (!Library()) return false;
                    continue;  // a library may precede the record that needs it
                case RecordKind::ObjectNull:
                    v.kind = GraphValue::Null;
                    return true;
                case RecordKind::ObjectNullMultiple256:
                case RecordKind::ObjectNullMultiple: {
                    std::int32_t n = kind == RecordKind::ObjectNullMultiple ? in_.I32() : std::int32_t(in_.U8());
                    if (!Intact()) return false;
                    if (n < 1) return Fail("empty null run");
                    nulls = n - 1;
                    v.kind = GraphValue::Null;
                    return true;
                }
                case RecordKind::MemberReference:
                    v.kind = GraphValue::Ref;
                    v.ref = in_.I32();
                    return Intact();
                default:
                    // An object written inline becomes a reference like any other: it is stored
                    // under its id and the value keeps that id. Kinds that are not objects, such
                    // as the end record, are refused by Object.
                    v.kind = GraphValue::Ref;
                    return Object(kind, depth + 1, &v.ref);
            }
        }
    }

    serial::ByteReader in_;
    Graph& g_;
    // Descriptions by the id of the object that carried them; g_.classes owns them.
    std::unordered_map<std::int32_t, const GraphClass*> metadata_;
    std::unordered_set<std::int32_t> libraries_;
    size_t values_ = 0;
};

}  // namespace

// The graph should be empty on entry, since ids already in it count as used. The error is written
// on failure alone.
bool ParseGraph(std::span<const std::uint8_t> bytes, Graph& graph, std::string& error) {
    Parser p(bytes, graph);
    bool ok = p.Run();
    if (!ok) error = p.error;
    return ok;
}

}  // namespace eng::nrbf
