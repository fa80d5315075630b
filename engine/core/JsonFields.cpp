/*
 * Moves records to and from JSON through one visitor interface: a record hands its named fields to
 * a reader or a writer, and each field method converts one value. The reader looks a field up in
 * the current object, or takes the current list element when the name is empty, and leaves the
 * field as it was if nothing is found or the value is refused. Records and lists nest by swapping
 * the current object and element and restoring them afterwards, on both sides. The reader also
 * notes which keys were consumed, so that leftovers are logged once an object has been read.
 * References pass through callbacks given by the caller.
 */
#include "engine/core/JsonFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace eng {

using nlohmann::json;

// The shortest text that identifies the float is read back as a double, so the dump prints those
// same few digits. JSON has no infinity or NaN, so these become 0.
OrderedJson FloatJson(float f) {
    if (!std::isfinite(f)) return 0.0;
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    return std::strtod(std::string(buf, res.ptr).c_str(), nullptr);
}

// ---- reader ----------------------------------------------------------------------

JsonReader::JsonReader(const JsonValue& object, std::string context, RefReader* refs)
    : cur_(&object), ownedContext_(std::move(context)), head_(ownedContext_), refs_(refs) {}

// Both pieces stay views. The other constructor points head_ into ownedContext_, so a memberwise
// copy of a reader would view a string belonging to another one.
JsonReader::JsonReader(const JsonValue& object, std::string_view head, std::string_view tail, RefReader* refs)
    : cur_(&object), head_(head), tail_(tail), hasTail_(true), refs_(refs) {}

// Head "scene A", tail "Foo" and a record path of ".size" give "scene A, Foo.size".
std::string JsonReader::Context() const {
    std::string c(head_);
    if (hasTail_) c.append(", ").append(tail_);
    return c.append(recordPath_);
}

// An empty name means the list element being read; outside a list that is null, and the callers
// then leave their field alone. Keys and values alternate in one array, so the distance from the
// first value is twice the member index: the third value is 4 places on, which marks index 2. A
// successful Find implies at least one member, so ValueAt(0) exists here.
const JsonValue* JsonReader::Take(std::string_view name) {
    if (name.empty()) return elem_;
    if (!cur_) return nullptr;
    const JsonValue* v = cur_->Find(name);
    // The value's place among the members marks its key as used: no copy of the name.
    if (v && used_) used_->Mark(static_cast<std::size_t>(v - &cur_->ValueAt(0)) / 2);
    return v;
}

void JsonReader::Wrong(std::string_view name, std::string_view want) {
    ++problems_;
    ++wrongTypes_;
    log::Warn("{}: field \"{}\" is not {}; default kept", Context(), name, want);
}

void JsonReader::OutOfRange(std::string_view name) {
    ++problems_;
    ++refused_;
    log::Warn("{}: field \"{}\" holds a number out of range; default kept", Context(), name);
}

// A number that a float can hold; anything else is logged and left alone.
bool JsonReader::FloatOf(const JsonValue& j, std::string_view name, float& out) {
    if (!j.IsNumber()) {
        Wrong(name, "a number");
        return false;
    }
    auto f = CheckedFloat(j);
    if (!f) {
        OutOfRange(name);
        return false;
    }
    out = *f;
    return true;
}

void JsonReader::Bool(std::string_view name, bool& v) {
    const JsonValue* j = Take(name);
    if (!j) return;
    // A whole number is true unless it is 0. Reading a negative one through its unsigned bits is
    // fine for this test, as only 0 has no bits set.
    if (j->IsBool()) v = j->Bool();
    else if (j->IsWhole()) v = j->Unsigned() != 0;
    else Wrong(name, "a bool");
}

// Starts from the present value, so a missing or refused field comes back unchanged. Numbers that
// fit an int but not a byte are clamped without a log line: 300 gives 255 and -5 gives 0.
void JsonReader::Byte(std::string_view name, std::uint8_t& v) {
    int i = v;
    Int(name, i);
    v = static_cast<std::uint8_t>(std::clamp(i, 0, 255));
}

void JsonReader::Int(std::string_view name, int& v) {
    const JsonValue* j = Take(name);
    if (!j) return;
    if (j->IsNumber()) {
        if (auto i = CheckedInt(*j)) v = *i;
        else OutOfRange(name);
    } else if (j->IsBool()) {
        v = j->Bool() ? 1 : 0;
    } else {
        Wrong(name, "a number");
    }
}

void JsonReader::Float(std::string_view name, float& v) {
    const JsonValue* j = Take(name);
    if (!j) return;
    FloatOf(*j, name, v);
}

void JsonReader::Double(std::string_view name, double& v) {
    const JsonValue* j = Take(name);
    if (!j) return;
    if (!j->IsNumber()) Wrong(name, "a number");
    else if (!std::isfinite(j->Number())) OutOfRange(name);
    else v = j->Number();
}

void JsonReader::String(std::string_view name, std::string& v) {
    const JsonValue* j = Take(name);
    if (!j) return;
    if (j->IsString()) v = j->Str();
    else if (j->IsNull()) v.clear();
    else Wrong(name, "a string");
}

// Takes an object with "ticks" and an optional "kind", or a bare number. An object without "kind"
// sets kind 0; a bare number leaves the kind untouched.
void JsonReader::Date(std::string_view name, DateTime& v) {
    const JsonValue* j = Take(name);
    if (!j) return;
    // Ticks are whole numbers that fit 64 bits; a kind is 0 to 3.
    auto ticksOf = [&](const JsonValue& t) {
        // An unsigned value above INT64_MAX would turn negative in the cast, so it is refused.
        if (t.IsWhole() && !(t.IsUnsigned() && t.Unsigned() > std::uint64_t(INT64_MAX))) {
            v.ticks = t.Integer();
            return true;
        }
        t.IsNumber() ? OutOfRange(name) : Wrong(name, "a date");
        return false;
    };
    if (const JsonValue* ticks = j->Find("ticks")) {
        if (!ticksOf(*ticks)) return;
        const JsonValue* k = j->Find("kind");
        auto kind = k ? CheckedInt(*k) : std::optional<int>(0);
        // The mask keeps the two low bits, so the cast only sees 0 to 3; a 5 would be stored as 1.
        if (kind) v.kind = static_cast<DateKind>(*kind & 3);
        else Wrong(name, "a date");
    } else if (j->IsNumber()) {
        ticksOf(*j);
    } else {
        Wrong(name, "a date");
    }
}

// Colours may be hex text, an object of channels or an array; the other kinds take arrays only.
// The two special colour forms address four floats whatever n is, so a Color field must have room
// for four.
void JsonReader::Vector(std::string_view name, float* xs, int n, VectorKind kind) {
    const JsonValue* j = Take(name);
    if (!j) return;
    if (kind == VectorKind::Color && j->IsString()) {
        // "#RRGGBB" or "#RRGGBBAA"
        std::string s(j->Str());
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) return Wrong(name, "a colour");
        unsigned long bits = std::strtoul(s.c_str(), nullptr, 16);
        // Six digits get an opaque alpha appended, so both lengths unpack alike from the top byte
        // down. "#FF8000" becomes 0xFF8000FF, giving 1, 128/255, 0 and 1.
        if (s.size() == 6) bits = (bits << 8) | 0xff;
        for (int i = 0; i < 4; ++i) xs[i] = static_cast<float>((bits >> (24 - 8 * i)) & 0xff) / 255.0f;
        return;
    }
    if (kind == VectorKind::Color && j->IsObject()) {
        const char* keys[4] = {"r", "g", "b", "a"};
        // Channels that are absent or refused keep their values one by one.
        for (int i = 0; i < 4; ++i)
            if (const JsonValue* c = j->Find(keys[i])) FloatOf(*c, name, xs[i]);
        return;
    }
    if (!j->IsArray()) return Wrong(name, "an array");
    if (kind == VectorKind::Quat && j->Size() == 3) {
        // Authored rotations are Euler degrees.
        float e[3] = {0, 0, 0};
        for (size_t i = 0; i < 3; ++i)
            if (!FloatOf((*j)[i], name, e[i])) return;
        Quat q = Quat::Euler(e[0], e[1], e[2]);
        xs[0] = q.x, xs[1] = q.y, xs[2] = q.z, xs[3] = q.w;
        return;
    }
    // A short array leaves the remaining components alone, and extra elements are ignored.
    for (int i = 0; i < n && i < static_cast<int>(j->Size()); ++i) FloatOf((*j)[static_cast<size_t>(i)], name, xs[i]);
}

void JsonReader::Enum(std::string_view name, int& value, const EnumTable& table) {
    const JsonValue* j = Take(name);
    if (!j) return;
    if (j->IsWhole()) {
        // A number is stored without looking it up in the table, which lets values without a name
        // survive a round trip.
        if (auto i = CheckedInt(*j)) value = *i;
        else OutOfRange(name);
    } else if (j->IsString()) {
        if (auto v = table.ValueOf(j->Str())) value = *v;
        else {
            // An unknown name counts as a problem but not as a wrong type or a refused number, so
            // JsonReadReport does not include it.
            ++problems_;
            log::Warn("{}: \"{}\" is not a member of {}; default kept", Context(), j->Str(), table.TypeName());
        }
    } else {
        Wrong(name, "an enum name or value");
    }
}

// Each nested object needs its own set of used keys, because the marks are member indices and mean
// nothing in another object. Clearing elem_ stops an unnamed field inside the record from picking
// up the enclosing list element.
void JsonReader::Record(std::string_view name, RecordAccess& r) {
    const JsonValue* j = Take(name);
    if (!j) return;
    if (!j->IsObject()) return Wrong(name, "an object");
    auto saveCur = cur_;
    auto saveElem = elem_;
    auto saveUsed = used_;
    auto savePath = recordPath_.size();
    UsedKeys used;
    cur_ = j;
    elem_ = nullptr;
    used_ = &used;
    if (!name.empty()) recordPath_.append(".").append(name);
    r.Fields(*this);
    // Runs before the path is restored, so unknown keys are logged under the nested record's name.
    ReportUnknown(*j, used, {});
    cur_ = saveCur;
    elem_ = saveElem;
    used_ = saveUsed;
    recordPath_.resize(savePath);
}

// Null empties the list; a value of another wrong type leaves it alone. The list is resized before
// its elements are visited. Saving elem_ lets lists nest, since an inner unnamed list is itself
// found through the outer elem_.
void JsonReader::List(std::string_view name, ListAccess& l) {
    const JsonValue* j = Take(name);
    if (!j) return;
    if (j->IsNull()) {
        l.Resize(0);
        return;
    }
    if (!j->IsArray()) return Wrong(name, "an array");
    l.Resize(j->Size());
    auto saveElem = elem_;
    for (size_t i = 0; i < j->Size(); ++i) {
        elem_ = &(*j)[i];
        l.Element(*this, i);
    }
    elem_ = saveElem;
}

void JsonReader::Reference(std::string_view name, RefAccess& r) {
    const JsonValue* j = Take(name);
    if (!j) return;
    if (j->IsNull()) {
        r.Slot().Reset();
        return;
    }
    // Without a RefReader a non-null reference is left as it is; null has already been handled
    // above.
    if (refs_) refs_->Reference(r, *j, Context() + "." + std::string(name));
}

void JsonReader::Event(std::string_view name, AuthoredEvent& e) {
    const JsonValue* j = Take(name);
    if (!j) return;
    if (!j->IsArray()) return Wrong(name, "a list of calls");
    e.calls.clear();
    // One call per JSON element, so indices match; an element that is not an object leaves a
    // default call in its place.
    e.calls.resize(j->Size());
    for (size_t i = 0; i < j->Size(); ++i) {
        const JsonValue& c = (*j)[i];
        EventCall& call = e.calls[i];
        if (!c.IsObject()) {
            Wrong(name, "a list of calls");
            continue;
        }
        if (const JsonValue* m = c.Find("method")) {
            if (m->IsString()) call.method = m->Str();
            else Wrong(name, "a call with a method name");
        }
        const JsonValue* argObject = nullptr;
        if (const JsonValue* a = c.Find("arg")) {
            float f = 0;
            // Must come before the IsNumber test, which whole numbers also pass: 3 is stored as an
            // int and 3.0 as a float.
            if (a->IsWhole()) {
                if (auto i = CheckedInt(*a)) call.arg = *i;
                else OutOfRange(name);
            } else if (a->IsNumber()) {
                if (FloatOf(*a, name, f)) call.arg = f;
            } else if (a->IsString()) call.arg = std::string(a->Str());
            else if (a->IsBool()) call.arg = a->Bool() ? 1 : 0;
            else if (a->IsObject()) argObject = a->Find("object");
        }
        const JsonValue* target = c.Find("target");
        // A "target" of null still reaches EventTarget, so implementations have to expect a null
        // value.
        if (refs_ && target) refs_->EventTarget(call, *target, argObject, Context() + "." + std::string(name));
    }
}

// Each key is an array of time, value and optionally the in and out tangents. Omitted tangents
// keep the Keyframe defaults, and one bad number drops that key while the others stay.
void JsonReader::Curve(std::string_view name, AnimationCurve& c) {
    const JsonValue* j = Take(name);
    if (!j) return;
    if (!j->IsArray()) return Wrong(name, "a list of keys");
    c.keys.clear();
    for (const JsonValue& k : *j) {
        if (!k.IsArray() || k.Size() < 2) {
            Wrong(name, "a list of keys");
            continue;
        }
        Keyframe key;
        float* parts[4] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
        bool ok = true;
        for (size_t i = 0; i < 4 && i < k.Size() && ok; ++i) ok = FloatOf(k[i], name, *parts[i]);
        if (ok) c.keys.push_back(key);
    }
}

// Indices here are the same member positions that Take marks, so no key text has to be stored for
// the comparison.
void JsonReader::ReportUnknown(const JsonValue& obj, const UsedKeys& used, std::initializer_list<std::string_view> ignore) {
    if (!obj.IsObject()) return;
    for (size_t i = 0; i < obj.Size(); ++i) {
        std::string_view k = obj.KeyAt(i);
        if (used.Has(i)) continue;
        if (std::find(ignore.begin(), ignore.end(), k) != ignore.end()) continue;
        ++problems_;
        log::Warn("{}: unknown field \"{}\" skipped", Context(), k);
    }
}

// The set lives on this stack frame, so used_ is put back before returning. Nested records report
// their own leftovers; this covers the outermost object.
void JsonReader::ReadAll(const std::function<void(FieldVisitor&)>& fields, std::initializer_list<std::string_view> ignore) {
    UsedKeys used;
    auto saveUsed = used_;
    used_ = &used;
    fields(*this);
    used_ = saveUsed;
    ReportUnknown(*cur_, used, ignore);
}

// ---- writer ----------------------------------------------------------------------

JsonWriter::JsonWriter(OrderedJson& out, RefWriter refs) : cur_(&out), refs_(std::move(refs)) {
    // An existing object keeps its members and gains the new ones; anything else is replaced by an
    // empty object.
    if (!cur_->is_object()) *cur_ = OrderedJson::object();
}

// Mirrors Take: an unnamed value fills the current list element, a named one goes into the current
// object, replacing an earlier value under that key.
void JsonWriter::Put(std::string_view name, OrderedJson v) {
    if (name.empty() && elem_) *elem_ = std::move(v);
    else (*cur_)[std::string(name)] = std::move(v);
}

void JsonWriter::Float(std::string_view name, float& v) { Put(name, FloatJson(v)); }

void JsonWriter::Date(std::string_view name, DateTime& v) {
    Put(name, OrderedJson{{"ticks", v.ticks}, {"kind", static_cast<int>(v.kind)}});
}

void JsonWriter::Vector(std::string_view name, float* xs, int n, VectorKind kind) {
    OrderedJson a = OrderedJson::array();
    // Written as three angles, the form the reader passes to Quat::Euler.
    if (kind == VectorKind::Quat) {
        Vec3 e = Quat{xs[0], xs[1], xs[2], xs[3]}.EulerAngles();
        a = {FloatJson(e.x), FloatJson(e.y), FloatJson(e.z)};
    } else {
        for (int i = 0; i < n; ++i) a.push_back(FloatJson(xs[i]));
    }
    Put(name, std::move(a));
}

void JsonWriter::Enum(std::string_view name, int& value, const EnumTable& table) {
    std::string_view n = table.NameOf(value);
    // A value without a name is written as its number, which the reader accepts.
    if (n.empty()) Put(name, value);
    else Put(name, std::string(n));
}

void JsonWriter::Record(std::string_view name, RecordAccess& r) {
    OrderedJson obj = OrderedJson::object();
    auto saveCur = cur_;
    auto saveElem = elem_;
    cur_ = &obj;
    elem_ = nullptr;
    r.Fields(*this);
    cur_ = saveCur;
    elem_ = saveElem;
    // The parent's cur_ and elem_ must be back by now, or the object would be put into itself.
    Put(name, std::move(obj));
}

void JsonWriter::List(std::string_view name, ListAccess& l) {
    OrderedJson arr = OrderedJson::array();
    auto saveElem = elem_;
    for (size_t i = 0; i < l.Size(); ++i) {
        OrderedJson e;
        elem_ = &e;
        l.Element(*this, i);
        arr.push_back(std::move(e));
    }
    // Restored before Put, so that an unnamed inner list lands in the outer element. An element
    // that writes nothing becomes null.
    elem_ = saveElem;
    Put(name, std::move(arr));
}

void JsonWriter::Reference(std::string_view name, RefAccess& r) {
    Object* o = r.Slot().TargetObject();
    // The component is passed only for slots of the Component kind; others refer to the object
    // alone.
    Component* c = r.Kind() == RefKind::Component ? r.Slot().TargetComponent() : nullptr;
    Put(name, (refs_ && o) ? refs_(o, c) : OrderedJson(nullptr));
}

void JsonWriter::Event(std::string_view name, AuthoredEvent& e) {
    OrderedJson arr = OrderedJson::array();
    for (auto& call : e.calls) {
        OrderedJson c = OrderedJson::object();
        Component* t = call.target.get();
        c["target"] = (refs_ && t) ? refs_(&t->object(), t) : OrderedJson(nullptr);
        c["method"] = call.method;
        // Stores the argument in the shape Event reads back; an object reference is wrapped as
        // {"object": ...}. An unset reference, or an alternative not handled here, leaves "arg"
        // out.
        std::visit(
            [&](auto& a) {
                using A = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<A, int> || std::is_same_v<A, std::string>) c["arg"] = a;
                else if constexpr (std::is_same_v<A, float>) c["arg"] = FloatJson(a);
                else if constexpr (std::is_same_v<A, Ref<Object>>) {
                    if (refs_ && a) c["arg"] = OrderedJson{{"object", refs_(a.get(), nullptr)}};
                }
            },
            call.arg);
        arr.push_back(std::move(c));
    }
    Put(name, std::move(arr));
}

void JsonWriter::Curve(std::string_view name, AnimationCurve& c) {
    OrderedJson arr = OrderedJson::array();
    for (auto& k : c.keys)
        arr.push_back({FloatJson(k.time), FloatJson(k.value), FloatJson(k.inTangent), FloatJson(k.outTangent)});
    Put(name, std::move(arr));
}

bool FillFromJsonText(std::string_view text, const std::function<void(FieldVisitor&)>& fields, std::string_view context,
                      JsonReadReport* report) {
    // This reason is for text that parses but whose root is something else, such as an array; a
    // parse failure supplies its own.
    std::string why = "not an object";
    JsonDoc parsed = ParseJsonDoc(text, &why);
    if (!parsed.Root().IsObject()) {
        log::Warn("{}: not a JSON object ({})", context, why);
        return false;
    }
    // The reader points into the parsed document, which therefore has to outlive it. No RefReader
    // is given, so only null references have an effect.
    JsonReader r(parsed.Root(), std::string(context));
    r.ReadAll(fields);
    // Filled only on success. The function returns true even when some fields were refused, so
    // callers who care must look at the report.
    if (report) *report = {r.WrongTypes(), r.Refused()};
    return true;
}

}  // namespace eng
