// Every test program runs without a display or a sound card: SDL's dummy drivers stand in,
// unless the person running the tests chose others.
#include <cstdlib>

namespace {

const bool dummyDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
