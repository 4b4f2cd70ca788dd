#pragma once
// An owning field: holds one reference to a Ref-derived object for as long as it points at it.

#include <utility>

namespace ink {

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) { if (object_) object_->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { if (object_) object_->release(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }  // NOLINT: reads like the raw back references it sits beside

private:
    T* object_ = nullptr;
};

}  // namespace ink
