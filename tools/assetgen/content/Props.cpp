#include "content/Props.h"

#include "core/Palette.h"

namespace assetgen::content::props {

void crate(cairo_t* cr, double x, double y, double width, double height) {
    const Color wood = Color::hex(0xb07a43);
    draw::shape(cr, draw::roundedRect(x, y, width, height, 2), {wood, 1.75, 3});
    const double inset = std::min(width, height) * 0.14;
    draw::shape(cr, draw::roundedRect(x + inset, y + inset, width - 2 * inset, height - 2 * inset, 1),
                {wood.darker(0.18), 1.2, 0});
    // Cross braces.
    draw::limb(cr, {{x + inset, y + inset}, {x + width - inset, y + height - inset}}, inset * 0.8, wood.lighter(0.08), 1);
    draw::limb(cr, {{x + width - inset, y + inset}, {x + inset, y + height - inset}}, inset * 0.8, wood.lighter(0.08), 1);
}

void drum(cairo_t* cr, draw::Point top, double width, double height, bool burning) {
    if (burning) draw::glow(cr, top + draw::Point{0, -6}, width * 2, palette::lamp.withAlpha(0.45));
    const Color rust = Color::hex(0x9a4a32);
    draw::shape(cr, draw::roundedRect(top.x - width / 2, top.y, width, height, 4), {rust, 1.75, 4});
    for (double band : {0.3, 0.7})
        draw::shape(cr, draw::roundedRect(top.x - width / 2 - 1, top.y + height * band - 2, width + 2, 4, 2),
                    {rust.darker(0.2), 1.2, 1});
    if (burning) {
        draw::shape(cr, draw::ellipse(top, width / 2, 4), {Color::hex(0xffa43a), 1.5, 0});
        draw::shape(cr, draw::ellipse(top + draw::Point{0, 0.5}, width / 2 - 4, 2.2), {palette::glow.lighter(0.4), 0, 0});
    } else {
        draw::shape(cr, draw::ellipse(top, width / 2, 4), {rust.darker(0.3), 1.5, 0});
    }
}

}  // namespace assetgen::content::props
