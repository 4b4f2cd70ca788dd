#pragma once
// The geometry text of frame lists: "{x,y}" for a point, "{w,h}" for a size and
// "{{x,y},{w,h}}" for a rectangle. Spaces are allowed anywhere; text of any other shape
// reads as zero, with a log line quoting it.

#include <string>
#include <string_view>

#include "engine/math/Geometry.h"

namespace ink {

Vec2 vec2FromString(std::string_view text);
Size sizeFromString(std::string_view text);
Rect rectFromString(std::string_view text);

std::string stringFromVec2(Vec2 point);
std::string stringFromSize(Size size);
std::string stringFromRect(const Rect& rect);

}  // namespace ink
