// Component types created by name, and methods called by name (authored
// events, delayed calls). Register in the component's .cpp:
//
//   ENG_REGISTER_COMPONENT(TriggerObject, InteractionObject)
//       .Method("OnClick", &TriggerObject::OnClick);
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {

using MethodFn = std::function<void(Component&, const EventArg&)>;

class Registry {
public:
    struct TypeInfo {
        std::string name;
        // Key of the next entry FindMethod tries; a root type holds its own name here.
        std::string base;
        // Left empty for abstract types, so Create returns null for them although Known is true.
        std::function<std::unique_ptr<Component>()> create;
        std::unordered_map<std::string, MethodFn> methods;
    };

    template <class T, class Base> class Builder {
    public:
        explicit Builder(TypeInfo& info) : info_(info) {}
        template <class M> Builder& Method(std::string_view name, M method) {
            // The cast is unchecked. It relies on lookup starting at the component's own TypeName
            // and climbing only through registered bases, so a wrong Base in a registration breaks
            // it. Registering the same method name again replaces the earlier entry.
            info_.methods[std::string(name)] = [method](Component& c, const EventArg& arg) {
                CallWith(static_cast<T&>(c), method, arg);
            };
            return *this;
        }

    private:
        // Points into the type table; unordered_map keeps references to its elements valid when it
        // grows.
        TypeInfo& info_;
    };

    template <class T, class Base> static Builder<T, Base> Register(std::string_view name) {
        // Registering a name again reuses its entry: the base is overwritten and methods already
        // added remain.
        TypeInfo& info = Types()[std::string(name)];
        info.name = name;
        info.base = Base::kTypeName;
        // Without the compile-time test, make_unique would not compile for an abstract type.
        if constexpr (!std::is_abstract_v<T>) info.create = [] { return std::make_unique<T>(); };
        return Builder<T, Base>(info);
    }

    static std::unique_ptr<Component> Create(std::string_view typeName);
    static bool Known(std::string_view typeName);
    // Looks up `method` on the component's type, then on its bases.
    static const MethodFn* FindMethod(std::string_view typeName, std::string_view method);
    static bool Call(Component& c, std::string_view method, const EventArg& arg = {});

private:
    static std::unordered_map<std::string, TypeInfo>& Types();

    // The parameter list is deduced from the member pointer and the method's result is dropped.
    // Reference and const are stripped before conversion, so a method taking const std::string&
    // receives a temporary that lives until the call returns.
    template <class T, class R, class... P> static void CallWith(T& obj, R (T::*m)(P...), const EventArg& arg) {
        if constexpr (sizeof...(P) == 0) {
            (obj.*m)();
        } else {
            static_assert(sizeof...(P) == 1, "registered methods take at most one argument");
            using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<P...>>>;
            (obj.*m)(ConvertArg<Arg>(arg));
        }
    }
    // Takes methods inherited from a base: &Derived::F then has type R (Base::*)(), which the
    // overload above cannot match against a Derived object. Casting to the base lets that overload
    // take over.
    template <class TT, class B, class R, class... P> static void CallWith(TT& obj, R (B::*m)(P...), const EventArg& arg)
        requires(!std::is_same_v<TT, B> && std::is_base_of_v<B, TT>) {
        CallWith(static_cast<B&>(obj), m, arg);
    }
    // A mismatched argument becomes a zero, empty or null value and the method still runs. Numbers
    // convert between int and float: 2.9 passed to an int parameter arrives as 2.
    template <class A> static A ConvertArg(const EventArg& arg) {
        if constexpr (std::is_same_v<A, int>) {
            if (auto* i = std::get_if<int>(&arg)) return *i;
            if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
            return 0;
        } else if constexpr (std::is_same_v<A, bool>) {
            // Only an int counts here; a float, even 1.0, gives false.
            if (auto* i = std::get_if<int>(&arg)) return *i != 0;
            return false;
        } else if constexpr (std::is_same_v<A, float>) {
            if (auto* f = std::get_if<float>(&arg)) return *f;
            if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
            return 0.0f;
        } else if constexpr (std::is_same_v<A, std::string>) {
            if (auto* s = std::get_if<std::string>(&arg)) return *s;
            return {};
        } else if constexpr (std::is_same_v<A, Object*>) {
            // The handle reads as null once its object is destroyed, so the method must accept
            // null.
            if (auto* o = std::get_if<Ref<Object>>(&arg)) return o->get();
            return nullptr;
        } else if constexpr (std::is_enum_v<A>) {
            if (auto* i = std::get_if<int>(&arg)) return static_cast<A>(*i);
            return A{};
        } else {
            // The condition depends on A, so it fires only when a method with an unsupported
            // parameter type is registered.
            static_assert(sizeof(A) == 0, "unsupported event argument type");
        }
    }
};

}  // namespace eng

// Two steps are needed: ## does not expand its operands, so __LINE__ must become a number first,
// giving names such as engRegistration_42.
#define ENG_CAT2(a, b) a##b
#define ENG_CAT(a, b) ENG_CAT2(a, b)
// The static's initialiser does the registering. The macro ends without a semicolon so that
// .Method(...) calls can follow.
#define ENG_REGISTER_COMPONENT(Type, Base) \
    [[maybe_unused]] static auto ENG_CAT(engRegistration_, __LINE__) = ::eng::Registry::Register<Type, Base>(Type::kTypeName)
