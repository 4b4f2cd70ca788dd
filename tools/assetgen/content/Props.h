#pragma once

#include <cairo.h>

#include "core/Draw.h"
#include "core/Font.h"
#include "core/SpriteSheet.h"

// Street props drawn in more than one place (the title screen, the objects sheet, backgrounds).
namespace assetgen::content::props {

// A wooden crate with its top-left corner at (x, y), in canvas points.
void crate(cairo_t* cr, double x, double y, double width, double height);
// An oil drum standing with its open top centred on `top`; `burning` lights its mouth.
void drum(cairo_t* cr, draw::Point top, double width, double height, bool burning);

// The props the stage places as objects: the neon sign (on and off), the two vending machines
// and the light that blinks on them. Both the objects sheet and every background sheet hold
// them, because background decorations are built while only the background sheet is loaded.
void addStreetPropFrames(SpriteSheet& sheet, const Font& font);

}  // namespace assetgen::content::props
