/*
 * Builds interface pictures as values that pair a file name and size with a painter, and paints
 * them later inside queued jobs. labelButton makes such a value, addPictures turns a list of them
 * into one job, and menuBackdrop is a drawing helper for painters to call. Nothing is drawn while
 * the jobs are being collected.
 */
#include "content/ui/Pictures.h"

#include <memory>

#include "content/City.h"
#include "core/Palette.h"
#include "core/Rng.h"

namespace assetgen::content::ui {

void addPictures(JobList& jobs, const std::string& group, std::vector<Picture> pictures) {
    // The job runs after this function has returned, so it shares ownership of the list; copies of
    // the job then share one list of painters.
    auto shared = std::make_shared<std::vector<Picture>>(std::move(pictures));
    jobs.push_back({group, 0.2 * static_cast<double>(shared->size()), [shared](const Context& context) {
                        const Font font(displayFontFile);
                        for (const Picture& p : *shared)
                            writePicture(context.out, p.name, p.width, p.height,
                                         [&](cairo_t* cr) { p.paint(cr, font); });
                    }});
}

Picture labelButton(std::string name, double width, double height, std::string label, Look look, Color accent,
                    Icon symbol) {
    // Captured by value, because the painter outlives these parameters.
    return {std::move(name), width, height, [=](cairo_t* cr, const Font& font) {
                button(cr, font, width, height, label, look, accent, symbol);
            }};
}

void menuBackdrop(cairo_t* cr, double width, double height, const std::string& seed, const Color& horizon, double dim) {
    // One generator feeds the stars and then both skylines, so reordering these calls changes the
    // numbers each receives.
    Rng rng(seed);
    city::sky(cr, width, height * 0.7, {palette::night, palette::dusk, horizon});
    city::stars(cr, rng, width, height * 0.4, 50);
    city::skyline(cr, rng, {-10, width + 10, height * 0.72, 40, 120, 18, 40, palette::haze.mix(horizon, 0.2),
                            palette::glow, 0.12, 0});
    city::skyline(cr, rng, {-10, width + 10, height * 0.8, 60, 150, 30, 60, palette::dusk, palette::lamp, 0.3});
    city::street(cr, {width, height * 0.8, height * 0.86, height});
    // A dim of 0 leaves the city as drawn and 1 covers it fully; the vignette comes later and is
    // not dimmed.
    draw::setColor(cr, palette::night.withAlpha(dim));
    cairo_paint(cr);
    city::vignette(cr, width, height, 0.6);
}

}  // namespace assetgen::content::ui
