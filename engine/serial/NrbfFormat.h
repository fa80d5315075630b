// Codes of the published remoting format for object graphs, as far as the
// save files use them.
#pragma once
#include <cstdint>
#include <string_view>

namespace eng::nrbf {

enum class RecordKind : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// Bytes a primitive takes on the wire; 0 for the variable-length ones this
// reader does not accept (Char, Decimal) and for unknown codes.
constexpr int PrimitiveSize(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean: case PrimitiveType::Byte: case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16: case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32: case PrimitiveType::UInt32: case PrimitiveType::Single: return 4;
        case PrimitiveType::Double: case PrimitiveType::Int64: case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan: case PrimitiveType::DateTime: return 8;
        default: return 0;
    }
}

// Generic lists are written as the runtime's own list class: its name, and
// the assembly that the element type's name carries when it is a system type.
inline constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
inline constexpr std::string_view kSystemString =
    "System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Enum values are boxed as a one-member value object of this member name.
inline constexpr std::string_view kEnumValueMember = "value__";

}  // namespace eng::nrbf
