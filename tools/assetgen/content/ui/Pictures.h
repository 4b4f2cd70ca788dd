#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/ui/Kit.h"
#include "core/Jobs.h"

namespace assetgen::content::ui {

// One picture of the interface: its file name, design size and painter.
struct Picture {
    std::string name;
    double width, height;
    std::function<void(cairo_t*, const Font&)> paint;
};

// Adds one job that paints and writes a group of pictures.
void addPictures(JobList& jobs, const std::string& group, std::vector<Picture> pictures);

// A labelled button in one of its looks.
Picture labelButton(std::string name, double width, double height, std::string label, Look look, Color accent,
                    Icon symbol = Icon::none);

// A city backdrop for menu screens: the skyline at the given hour, dimmed so panels read on it.
void menuBackdrop(cairo_t* cr, double width, double height, const std::string& seed, const Color& horizon, double dim);

}  // namespace assetgen::content::ui
