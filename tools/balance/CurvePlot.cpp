/*
 * Draws hero 0's samples into an image in memory and saves it as a PNG; samples of other heroes
 * are passed over. A first pass settles the stage range and the seed count, because the grid, the
 * labels and the title need them before a curve is drawn. Grid and curves share xOf and yOf, so
 * points and labels stay on one scale.
 */
#include "CurvePlot.h"

#include <cairo.h>

#include <cstdio>

namespace {

constexpr int kWidth = 720, kHeight = 360;
constexpr double kLeft = 52, kRight = 16, kTop = 52, kBottom = 40;

struct Rgb {
    double r, g, b;
};

Rgb colourOf(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy: return {0.2, 0.6, 0.3};
        case Difficulty::Hard: return {0.8, 0.15, 0.15};
        case Difficulty::Medium: break;
    }
    return {0.95, 0.55, 0.1};
}

// Stage 1 falls on the left margin and the last stage on the right one: with last 40, stage 14
// lands at 52 + 652 * 13 / 39, about 269. A last of 1 would divide by zero.
double xOf(int stage, int last) { return kLeft + (kWidth - kLeft - kRight) * (stage - 1) / double(last - 1); }
// Image rows count downwards, so the percentage is turned over: 100 lands at 52, 50 at 186 and 0
// at 320.
double yOf(double percent) { return kTop + (kHeight - kTop - kBottom) * (1 - percent / 100); }

// alignX is the share of the text's width that lies left of x: 0 starts there, 0.5 centres, 1 ends
// there. The width is measured in the current font, so the size has to be set before the call.
void text(cairo_t* cr, double x, double y, const std::string& words, double alignX) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, words.c_str(), &extents);
    cairo_move_to(cr, x - extents.width * alignX, y);
    cairo_show_text(cr, words.c_str());
}

}  // namespace

bool writeCurvePlot(const std::vector<CampaignSample>& samples, const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);

    int last = 40;
    std::size_t seeds = 0;
    for (const CampaignSample& sample : samples)
        if (sample.hero == 0) last = std::max(2, sample.last), seeds = std::max(seeds, sample.runs.size());

    cairo_set_line_width(cr, 1);
    for (int percent = 0; percent <= 100; percent += 25) {
        cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
        cairo_move_to(cr, kLeft, yOf(percent));
        cairo_line_to(cr, kWidth - kRight, yOf(percent));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        text(cr, kLeft - 6, yOf(percent) + 4, std::to_string(percent) + "%", 1);
    }
    for (int stage = 1; stage <= last; ++stage) {
        if (stage != 1 && stage % 5 != 0) continue;
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        text(cr, xOf(stage, last), kHeight - kBottom + 16, std::to_string(stage), 0.5);
    }
    text(cr, (kLeft + kWidth - kRight) / 2, kHeight - 6, "stage", 0.5);
    cairo_set_font_size(cr, 14);
    text(cr, kLeft, 22,
         "Hit points lost on a stage's first try (median of " + std::to_string(seeds) + " seeds, Ryan)", 0);

    cairo_set_font_size(cr, 12);
    // The legend under the title, a line of its own.
    double legendX = kLeft;
    for (const CampaignSample& sample : samples) {
        if (sample.hero != 0) continue;
        const Rgb colour = colourOf(sample.difficulty);
        cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
        cairo_set_line_width(cr, 2.5);
        const std::vector<double> curve = sample.curve();
        bool drawing = false;
        for (int stage = 1; stage < static_cast<int>(curve.size()); ++stage) {
            // A negative value gives no point, and the line bridges it: with stages 3 and 5
            // present and 4 negative, one straight piece joins 3 to 5.
            if (curve[stage] < 0) continue;
            if (drawing) cairo_line_to(cr, xOf(stage, last), yOf(curve[stage]));
            else cairo_move_to(cr, xOf(stage, last), yOf(curve[stage]));
            drawing = true;
        }
        // Stroking also empties the path, so the fill below covers the legend's bar and not the
        // curve's outline.
        cairo_stroke(cr);
        cairo_rectangle(cr, legendX, 32, 18, 4);
        cairo_fill(cr);
        text(cr, legendX + 22, 38, nameOf(sample.difficulty), 0);
        legendX += 80;
    }

    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "balance_run: could not write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}
