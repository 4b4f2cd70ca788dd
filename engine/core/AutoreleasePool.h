#pragma once
#include <vector>

namespace ink {

class Ref;

// Holds one reference of every autoreleased object until drain(), which the main loop calls
// after each frame.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Ref* object);
    void drain();

private:
    std::vector<Ref*> objects_;
};

}  // namespace ink
