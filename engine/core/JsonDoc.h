// A parsed JSON document held in three blocks, for reading large files fast:
// every value lies in one array (a container's children side by side), the
// strings lie in the document's own copy of the text, and an object's
// members are sorted by key with the last of a repeated key kept, as the
// tree ParseJson builds keeps them. Whatever ParseJson accepts this accepts,
// with the same values, and it refuses the same texts with the same reason.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class JsonValue {
public:
    enum class Kind : std::uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object, Discarded };

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    // Whole numbers: negative ones are Integer, the others Unsigned.
    bool IsWhole() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned; }
    bool IsUnsigned() const { return kind_ == Kind::Unsigned; }
    bool IsNumber() const { return IsWhole() || kind_ == Kind::Float; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }
    bool IsDiscarded() const { return kind_ == Kind::Discarded; }

    bool Bool() const { return v_.b; }
    std::int64_t Integer() const { return v_.i; }  // the bits of an Unsigned one cast, as for Unsigned()
    std::uint64_t Unsigned() const { return v_.u; }
    // Any number as a double (0 for anything else).
    double Number() const {
        return kind_ == Kind::Float ? v_.f : kind_ == Kind::Unsigned ? double(v_.u) : kind_ == Kind::Integer ? double(v_.i) : 0.0;
    }
    std::string_view Str() const { return kind_ == Kind::String ? std::string_view(v_.s, size_) : std::string_view(); }

    // Elements of an array or members of an object; 0 for anything else.
    std::size_t Size() const { return IsArray() || IsObject() ? size_ : 0; }
    // Element i of an array (i below Size()).
    const JsonValue& operator[](std::size_t i) const { return v_.first[i]; }
    const JsonValue* begin() const { return IsArray() ? v_.first : nullptr; }
    const JsonValue* end() const { return IsArray() ? v_.first + size_ : nullptr; }
    // An object's member by key; nullptr when absent or not an object.
    const JsonValue* Find(std::string_view key) const;
    // Member i of an object, in key order (i below Size()).
    std::string_view KeyAt(std::size_t i) const { return v_.first[2 * i].Str(); }
    const JsonValue& ValueAt(std::size_t i) const { return v_.first[2 * i + 1]; }

private:
    friend struct JsonDocBuild;
    Kind kind_ = Kind::Discarded;
    std::uint32_t size_ = 0;  // string length, element or member count
    union {
        bool b;
        std::int64_t i;
        std::uint64_t u;
        double f;
        const char* s;
        const JsonValue* first;  // an object's members as key, value, key, value...
        std::size_t index;       // `first` while the document is being built
    } v_{};
};

class JsonDoc {
public:
    JsonDoc() = default;  // a discarded document
    JsonDoc(JsonDoc&&) noexcept = default;
    JsonDoc& operator=(JsonDoc&&) noexcept = default;
    JsonDoc(const JsonDoc&) = delete;
    JsonDoc& operator=(const JsonDoc&) = delete;
    const JsonValue& Root() const { return root_; }
    bool IsDiscarded() const { return root_.IsDiscarded(); }

private:
    friend struct JsonDocBuild;
    friend JsonDoc ParseJsonDoc(std::string text, std::string* why);
    JsonValue root_;
    std::unique_ptr<std::string> text_;  // the text strings without escapes point into
    std::unique_ptr<char[]> decoded_;    // strings that held escapes, decoded
    std::vector<JsonValue> values_;
};

// Parses a whole document. Text that is not valid JSON, or nested deeper
// than the limit, gives a discarded document and `why` (as ParseJson).
// The document keeps the text (a copy, or the string handed over).
JsonDoc ParseJsonDoc(std::string text, std::string* why = nullptr);
inline JsonDoc ParseJsonDoc(std::string_view text, std::string* why = nullptr) { return ParseJsonDoc(std::string(text), why); }
inline JsonDoc ParseJsonDoc(const char* text, std::string* why = nullptr) { return ParseJsonDoc(std::string(text), why); }
// The same values held as a document, and back.
JsonDoc JsonDocOf(const nlohmann::json& value);
nlohmann::json ToJson(const JsonValue& value);

// The checked conversions of Json.h for document values.
std::optional<int> CheckedInt(const JsonValue& value);
std::optional<float> CheckedFloat(const JsonValue& value);

}  // namespace eng
