// One declaration of a record's or component's fields, in declared order,
// serves every reader and writer: scenes, JSON records and the save format.
//
//   void Fields(eng::FieldVisitor& v) { v("coin", coin); v("items", items); }
//
// Records nested by value, lists of them and enums declared with ENG_ENUM
// are handled by the call operator. A record names its type with
// ENG_RECORD(Name) for formats that write type names.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#define ENG_RECORD(Name) static constexpr std::string_view kTypeName = #Name

namespace eng {

class FieldVisitor;

enum class FieldKind { Bool, Byte, Int, Float, Double, String, Date, Vector, Enum, Record, List, Reference, Event, Curve };
enum class VectorKind { Vec2, Vec3, Vec4, Quat, Color, Rect };

struct FieldType {
    FieldKind kind;
    std::string_view typeName;  // record, enum or referenced type; empty otherwise
};

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) { t.Fields(v); };

template <class T> constexpr std::string_view RecordTypeName() {
    if constexpr (requires { T::kTypeName; }) return T::kTypeName;
    else return {};
}

class RecordAccess {
public:
    virtual ~RecordAccess() = default;
    virtual std::string_view TypeName() const = 0;
    virtual void Fields(FieldVisitor& v) = 0;
};

class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t n) = 0;
    // Visits element i under the empty name.
    virtual void Element(FieldVisitor& v, size_t i) = 0;
    virtual FieldType ElementType() const = 0;
};

enum class RefKind { Object, Component };

class RefAccess {
public:
    virtual ~RefAccess() = default;
    virtual RefKind Kind() const = 0;
    virtual RefBase& Slot() = 0;
    // Points the slot at this object (or, for a component reference, at the
    // first fitting component on it); false when nothing fits.
    virtual bool SetFromObject(Object* o) = 0;
    virtual bool SetFromComponent(Component* c) = 0;
    // The same assignment, usable after this access is gone (for references
    // resolved once a whole scene exists). Pass an object or a component.
    virtual std::function<bool(Object*, Component*)> Deferred() = 0;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    // True when the visitor fills the fields; false when it reads them out.
    virtual bool IsReading() const = 0;

    virtual void Bool(std::string_view name, bool& v) = 0;
    virtual void Byte(std::string_view name, std::uint8_t& v) = 0;
    virtual void Int(std::string_view name, int& v) = 0;
    virtual void Float(std::string_view name, float& v) = 0;
    virtual void Double(std::string_view name, double& v) = 0;
    virtual void String(std::string_view name, std::string& v) = 0;
    virtual void Date(std::string_view name, DateTime& v) = 0;
    virtual void Vector(std::string_view name, float* xs, int n, VectorKind kind) = 0;
    virtual void Enum(std::string_view name, int& value, const EnumTable& table) = 0;
    virtual void Record(std::string_view name, RecordAccess& r) = 0;
    virtual void List(std::string_view name, ListAccess& l) = 0;
    // Formats without scene references, events or curves may ignore them.
    virtual void Reference(std::string_view, RefAccess&) {}
    virtual void Event(std::string_view, AuthoredEvent&) {}
    virtual void Curve(std::string_view, AnimationCurve&) {}

    template <class T> FieldVisitor& operator()(std::string_view name, T& v);
};

template <class T> FieldType FieldTypeOf();

template <class T>
class RecordOf final : public RecordAccess {
public:
    explicit RecordOf(T& r) : r_(r) {}
    std::string_view TypeName() const override { return RecordTypeName<T>(); }
    void Fields(FieldVisitor& v) override { r_.Fields(v); }

private:
    T& r_;
};

template <class T>
class ListOf final : public ListAccess {
public:
    explicit ListOf(std::vector<T>& l) : l_(l) {}
    size_t Size() const override { return l_.size(); }
    void Resize(size_t n) override { l_.resize(n); }
    void Element(FieldVisitor& v, size_t i) override {
        if constexpr (std::is_same_v<T, bool>) {
            bool b = l_[i];
            v("", b);
            l_[i] = b;
        } else {
            v("", l_[i]);
        }
    }
    FieldType ElementType() const override { return FieldTypeOf<T>(); }

private:
    std::vector<T>& l_;
};

// Defined with Object and Component, where both types are complete.
template <class T> class RefAccessOf;

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Element = T; };

template <class T> constexpr std::pair<int, VectorKind> VectorShape() {
    if constexpr (std::is_same_v<T, Vec2>) return {2, VectorKind::Vec2};
    else if constexpr (std::is_same_v<T, Vec3>) return {3, VectorKind::Vec3};
    else if constexpr (std::is_same_v<T, Vec4>) return {4, VectorKind::Vec4};
    else if constexpr (std::is_same_v<T, Quat>) return {4, VectorKind::Quat};
    else if constexpr (std::is_same_v<T, Color>) return {4, VectorKind::Color};
    else if constexpr (std::is_same_v<T, Rect>) return {4, VectorKind::Rect};
    else return {0, VectorKind::Vec2};
}

template <class T> FieldType FieldTypeOf() {
    if constexpr (std::is_same_v<T, bool>) return {FieldKind::Bool, {}};
    else if constexpr (std::is_same_v<T, std::uint8_t>) return {FieldKind::Byte, {}};
    else if constexpr (std::is_same_v<T, int>) return {FieldKind::Int, {}};
    else if constexpr (std::is_same_v<T, float>) return {FieldKind::Float, {}};
    else if constexpr (std::is_same_v<T, double>) return {FieldKind::Double, {}};
    else if constexpr (std::is_same_v<T, std::string>) return {FieldKind::String, {}};
    else if constexpr (std::is_same_v<T, DateTime>) return {FieldKind::Date, {}};
    else if constexpr (VectorShape<T>().first > 0) return {FieldKind::Vector, {}};
    else if constexpr (NamedEnum<T>) return {FieldKind::Enum, {}};
    else if constexpr (IsRef<T>::value) return {FieldKind::Reference, {}};
    else if constexpr (IsVector<T>::value) return {FieldKind::List, {}};
    else if constexpr (std::is_same_v<T, AuthoredEvent>) return {FieldKind::Event, {}};
    else if constexpr (std::is_same_v<T, AnimationCurve>) return {FieldKind::Curve, {}};
    else if constexpr (HasFields<T>) return {FieldKind::Record, RecordTypeName<T>()};
    else static_assert(sizeof(T) == 0, "type has no field mapping");
}

template <class T> FieldVisitor& FieldVisitor::operator()(std::string_view name, T& v) {
    if constexpr (std::is_same_v<T, bool>) Bool(name, v);
    else if constexpr (std::is_same_v<T, std::uint8_t>) Byte(name, v);
    else if constexpr (std::is_same_v<T, int>) Int(name, v);
    else if constexpr (std::is_same_v<T, float>) Float(name, v);
    else if constexpr (std::is_same_v<T, double>) Double(name, v);
    else if constexpr (std::is_same_v<T, std::string>) String(name, v);
    else if constexpr (std::is_same_v<T, DateTime>) Date(name, v);
    else if constexpr (VectorShape<T>().first > 0) {
        constexpr auto shape = VectorShape<T>();
        static_assert(sizeof(T) == sizeof(float) * shape.first);
        Vector(name, reinterpret_cast<float*>(&v), shape.first, shape.second);
    } else if constexpr (NamedEnum<T>) {
        int i = static_cast<int>(v);
        Enum(name, i, EnumTableOf(T{}));
        if (IsReading()) v = static_cast<T>(i);
    } else if constexpr (IsRef<T>::value) {
        RefAccessOf<typename IsRef<T>::Target> a(v);
        Reference(name, a);
    } else if constexpr (IsVector<T>::value) {
        ListOf<typename IsVector<T>::Element> a(v);
        List(name, a);
    } else if constexpr (std::is_same_v<T, AuthoredEvent>) Event(name, v);
    else if constexpr (std::is_same_v<T, AnimationCurve>) Curve(name, v);
    else if constexpr (HasFields<T>) {
        RecordOf<T> a(v);
        Record(name, a);
    } else static_assert(sizeof(T) == 0, "type has no field mapping");
    return *this;
}

}  // namespace eng
