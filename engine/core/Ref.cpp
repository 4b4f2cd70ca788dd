#include "engine/core/Ref.h"

#include <cassert>

#include "engine/core/AutoreleasePool.h"

namespace ink {

Ref::~Ref() = default;

void Ref::retain() { ++references_; }

void Ref::release() {
    assert(references_ > 0);
    if (--references_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

// Never destroyed: a process-wide object torn down at exit (the director, a cache) may still
// release, or autorelease, objects after every ordinary static is gone.
AutoreleasePool& AutoreleasePool::shared() {
    static auto* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    // Releasing can autorelease more objects (a destructor building something); those wait
    // for the next drain rather than being released inside this one.
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
}

}  // namespace ink
