#pragma once
// A small sprite sheet written by the test: "sheet.png" (64 x 32 pixels) and its frame list
// "sheet.plist", in a resource folder.
//
//   "plain.png"    20 x 10 at (0, 0), untrimmed, red
//   "trimmed.png"  10 x 10 at (20, 0), cut from a 30 x 20 original, offset (4, -2), green
//   "turned.png"   8 x 16 upright, stored turned a quarter clockwise at (32, 0): top-left
//                  quarter blue, top-right green, bottom half red

#include <string>

#include "engine/io/IoTestHelpers.h"
#include "engine/render/TestPictures.h"

namespace ink::test {

// Upright (u, v) of the turned picture, y down.
inline Color4B turnedPicture(int u, int v) {
    if (v >= 8) return kRed;
    return u < 4 ? kBlue : kGreen;
}

inline Color4B sheetPixel(int x, int y) {
    if (x < 20 && y < 10) return kRed;
    if (x >= 20 && x < 30 && y < 10) return kGreen;
    // Turned clockwise: upright (u, v) is stored at (15 - v, u).
    if (x >= 32 && x < 48 && y < 8) return turnedPicture(y, 15 - (x - 32));
    return kClear;
}

inline std::string frameListText(const std::string& textureFileName, const std::string& extraFrames = "") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>plain.png</key><dict>
   <key>frame</key><string>{{0,0},{20,10}}</string>
   <key>offset</key><string>{0,0}</string>
   <key>rotated</key><false/>
   <key>sourceSize</key><string>{20,10}</string>
  </dict>
  <key>trimmed.png</key><dict>
   <key>frame</key><string>{{20,0},{10,10}}</string>
   <key>offset</key><string>{4,-2}</string>
   <key>rotated</key><false/>
   <key>sourceColorRect</key><string>{{14,7},{10,10}}</string>
   <key>sourceSize</key><string>{30,20}</string>
  </dict>
  <key>turned.png</key><dict>
   <key>frame</key><string>{{32,0},{8,16}}</string>
   <key>offset</key><string>{0,0}</string>
   <key>rotated</key><true/>
   <key>sourceSize</key><string>{8,16}</string>
  </dict>)" + extraFrames + R"(
 </dict>
 <key>metadata</key><dict>
  <key>format</key><integer>2</integer>
  <key>textureFileName</key><string>)" + textureFileName + R"(</string>
  <key>size</key><string>{64,32}</string>
 </dict>
</dict></plist>
)";
}

// Writes the sheet under `folder`/`subfolder` and returns the frame list's resource name.
inline std::string writeSheet(const TempFolder& folder, const std::string& subfolder = "images",
                              const std::string& listName = "sheet.plist", const std::string& extraFrames = "") {
    folder.write(subfolder + "/" + listName, frameListText("sheet.png", extraFrames));
    writePng(folder / (subfolder + "/sheet.png"), 64, 32, sheetPixel);
    return subfolder + "/" + listName;
}

}  // namespace ink::test
