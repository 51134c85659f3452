#pragma once

#include "platform/core/Object.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace Engine {

// A weak handle to a scene object or component. It tests false once the object has been
// released by the end-of-frame sweep; until then (even after Destroy) it still reaches it.
// Hold scene things across frames through Ref, never through raw pointers.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? ObjectOf(p)->Life() : nullptr) {}
    Ref(T& p) : Ref(&p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.ptrUnchecked()), life_(other.lifeToken()) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() { ptr_ = nullptr; life_.reset(); }

    // Dynamic downcast that keeps the same life token.
    template <class U>
    Ref<U> As() const
    {
        T* p = get();
        U* u = p ? dynamic_cast<U*>(p) : nullptr;
        return u ? Ref<U>(u) : Ref<U>();
    }

    T* ptrUnchecked() const { return ptr_; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    template <class U>
    static const Object* ObjectOf(U* p)
    {
        if constexpr (std::is_base_of_v<Object, U>) {
            return p;
        } else {
            // Interfaces implemented by components reach their Object through a cross-cast.
            const Object* o = dynamic_cast<const Object*>(p);
            return o;
        }
    }

    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

template <class T>
Ref<T> MakeRef(T* p) { return Ref<T>(p); }

} // namespace Engine
