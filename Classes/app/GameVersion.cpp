/*
 * The version text is the STICKBRAWL_VERSION macro, fixed at compile time.
 */
#include "app/GameVersion.h"

const char* gameVersion() { return STICKBRAWL_VERSION; }
