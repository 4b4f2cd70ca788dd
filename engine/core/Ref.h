#pragma once
// Intrusive reference counting. A new object starts with one reference owned by its creator;
// autorelease() hands that reference to the pool, which drops it after the current frame.

namespace ink {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    Ref* autorelease();
    unsigned referenceCount() const { return references_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned references_ = 1;
};

// Two-phase construction as the game expects: allocate, init(), autorelease, or null on failure.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    object->release();
    return nullptr;
}

}  // namespace ink
