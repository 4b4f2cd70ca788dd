#pragma once
// The largest window or drawing surface the game makes. SDL refuses windows past 16384 pixels
// a side and many renderers textures past 8192; 8192 by 8192 also keeps the offscreen frame of
// a headless run or a phone surface within 256 MB.

constexpr int kMaxFrameSide = 8192;

constexpr bool isFrameSideAccepted(long long side) { return side >= 1 && side <= kMaxFrameSide; }
