#pragma once
// The local time as "YYYYMMDD-HHMMSS", for names of files kept side by side (a save set aside,
// a replay).

#include <string>

namespace ink {

std::string localTimestamp();

}  // namespace ink
