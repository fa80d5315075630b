// A parsed object graph: data only, every object by id. The parser is
// bounded: lengths and counts are checked against the bytes left, arrays and
// nesting are capped, and anything it does not know is refused as damage.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/serial/NrbfFormat.h"

namespace eng::nrbf {

struct GraphValue {
    std::uint64_t bits = 0;  // little-endian bits of a primitive
    std::int32_t ref = 0;    // id of the object referred to
    enum Kind : std::uint8_t { Null, Prim, Ref } kind = Null;
    PrimitiveType prim = PrimitiveType::None;
};

struct GraphClass {
    std::string name;
    std::vector<std::string> members;
    std::vector<BinaryType> types;
    std::vector<PrimitiveType> prims;  // per member; None unless Primitive
};

struct GraphObject {
    enum Kind : std::uint8_t { Class, String, Array, ByteArray } kind = Class;
    const GraphClass* cls = nullptr;  // Class
    std::string text;                 // String
    std::vector<GraphValue> values;   // class members in order, or array items
    std::vector<std::uint8_t> bytes;  // ByteArray
};

struct Graph {
    std::int32_t rootId = 0;
    std::unordered_map<std::int32_t, GraphObject> objects;
    std::vector<std::unique_ptr<GraphClass>> classes;
    const GraphObject* Find(std::int32_t id) const {
        auto it = objects.find(id);
        return it == objects.end() ? nullptr : &it->second;
    }
};

inline constexpr std::int32_t kMaxArrayLength = 1 << 18;
inline constexpr size_t kMaxValues = 1 << 20;  // items and members in one graph
inline constexpr int kMaxDepth = 32;

// False with the reason in `error` when the bytes are not a well-formed graph.
bool ParseGraph(std::span<const std::uint8_t> bytes, Graph& graph, std::string& error);

}  // namespace eng::nrbf
