#pragma once
#include <memory>

namespace swish {

// A non-owning handle to an object or component. It reads as empty once the thing it names has
// been destroyed, so holders never touch a dead object.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(const std::shared_ptr<T>& p) : p_(p) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : p_(o.weak()) {}

    T* get() const {
        auto s = p_.lock();
        if (!s || s->destroyed()) return nullptr;
        return s.get();
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    void reset() { p_.reset(); }
    const std::weak_ptr<T>& weak() const { return p_; }

private:
    std::weak_ptr<T> p_;
};

} // namespace swish
