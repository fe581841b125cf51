// Base of everything that lives in a scene, and the weak handle that reads as null once it is gone.
#pragma once
#include <memory>

namespace engine {

class Object {
public:
    Object() : token_(std::make_shared<Object*>(this)) {}
    virtual ~Object() { *token_ = nullptr; }
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }

    const std::shared_ptr<Object*>& lifeToken() const { return token_; }

private:
    std::shared_ptr<Object*> token_;
};

// Weak handle: compares as null once its object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : token_(p ? p->lifeToken() : nullptr), ptr_(p) {}
    template <class U>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return token_ && *token_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() {
        token_.reset();
        ptr_ = nullptr;
    }

private:
    std::shared_ptr<Object*> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
