// Handles to scene objects and components that read as empty once their
// target is destroyed, so a missing reference is a null test, never a
// dangling pointer. Keep these, not raw pointers, across frames.
#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

namespace eng {

class Object;
class Component;

// Shared between a target and every handle to it; cleared when the target dies.
struct LifeToken {
    Object* object = nullptr;
    Component* component = nullptr;
};

class RefBase {
public:
    Object* TargetObject() const { return token_ ? token_->object : nullptr; }
    Component* TargetComponent() const { return token_ ? token_->component : nullptr; }
    void Reset() { token_.reset(); }

protected:
    std::shared_ptr<LifeToken> token_;
    friend struct RefAccessor;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { if (target) token_ = target->LifeTokenPtr(); }
    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        if (!token_) return nullptr;
        if constexpr (std::is_same_v<T, Object>) {
            return token_->object;
        } else {
            return token_->component ? static_cast<T*>(token_->component) : nullptr;
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
};

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };

}  // namespace eng
