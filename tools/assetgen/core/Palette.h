#pragma once

#include "core/Color.h"

// The one palette shared by every screen, sheet and effect.
namespace assetgen::palette {

// Night city
inline constexpr Color night = Color::hex(0x1b1f3b);
inline constexpr Color dusk = Color::hex(0x2e3561);
inline constexpr Color haze = Color::hex(0x4a4f8c);
// Warm street light
inline constexpr Color lamp = Color::hex(0xffb347);
inline constexpr Color glow = Color::hex(0xffd27a);
// Neon accents
inline constexpr Color neonPink = Color::hex(0xff3d7f);
inline constexpr Color neonCyan = Color::hex(0x3dfcff);
inline constexpr Color neonLime = Color::hex(0xb6ff3d);
// Interface
inline constexpr Color gold = Color::hex(0xffd23f);
inline constexpr Color danger = Color::hex(0xe8413c);
inline constexpr Color white = Color::hex(0xffffff);
inline constexpr Color ink = Color::hex(0x14122a);
inline constexpr Color glass = Color::hex(0x191c38, 0.78);
// Stick figures
inline constexpr Color skin = Color::hex(0xf2c9a0);
inline constexpr Color zombieSkin = Color::hex(0x8fc46a);
inline constexpr Color asphalt = Color::hex(0x2a2b3d);
inline constexpr Color concrete = Color::hex(0x5b5d78);

}  // namespace assetgen::palette
