/*
 * Keeps the table of component types and answers lookups by name. Call starts from the component's
 * own TypeName, lets FindMethod climb through the bases and invokes the first match. Unknown names
 * give null or false, not an exception.
 */
#include "engine/core/Registry.h"

#include "engine/core/Log.h"

namespace eng {

ENG_REGISTER_COMPONENT(Component, Component);

std::unordered_map<std::string, Registry::TypeInfo>& Registry::Types() {
    // Built on first use, so registrations running during static initialisation find it ready
    // whichever source file comes first.
    static std::unordered_map<std::string, TypeInfo> types;
    return types;
}

std::unique_ptr<Component> Registry::Create(std::string_view typeName) {
    auto it = Types().find(std::string(typeName));
    // A type can be known and still have no factory, as abstract ones do.
    if (it == Types().end() || !it->second.create) return nullptr;
    return it->second.create();
}

bool Registry::Known(std::string_view typeName) { return Types().count(std::string(typeName)) > 0; }

const MethodFn* Registry::FindMethod(std::string_view typeName, std::string_view method) {
    std::string type(typeName);
    for (int depth = 0; depth < 32; ++depth) {
        auto it = Types().find(type);
        if (it == Types().end()) return nullptr;
        if (auto m = it->second.methods.find(std::string(method)); m != it->second.methods.end()) return &m->second;
        // A root names itself as its base, as Component does above; the depth cap ends any longer
        // cycle.
        if (it->second.base == type) return nullptr;
        type = it->second.base;
    }
    return nullptr;
}

bool Registry::Call(Component& c, std::string_view method, const EventArg& arg) {
    const MethodFn* fn = FindMethod(c.TypeName(), method);
    if (!fn) return false;
    (*fn)(c, arg);
    return true;
}

}  // namespace eng
