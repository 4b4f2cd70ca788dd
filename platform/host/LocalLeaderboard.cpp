/*
 * Keeps a list of best scores per mode in memory, sorted from high to low and cut to the capacity,
 * and mirrors it in an XML file. The constructor loads the file once; from then on submit changes
 * the lists and save rewrites the whole file after each accepted score.
 */
#include "platform/host/LocalLeaderboard.h"

#include <algorithm>
#include <functional>
#include <utility>

#include <tinyxml2.h>

#include "engine/core/Log.h"
#include "platform/host/HostFiles.h"

namespace {

constexpr const char* kRoot = "leaderboard";

}  // namespace

LocalLeaderboard::LocalLeaderboard(std::filesystem::path path, std::size_t capacity)
    : path_(std::move(path)), capacity_(capacity) {
    load();
}

void LocalLeaderboard::submit(int mode, std::int64_t score) {
    // Returns before scores_[mode] can create an empty list; with a larger capacity, a new list
    // receives its first score at once.
    if (capacity_ == 0) return;
    auto& best = scores_[mode];
    // Finds the place behind equal scores. With capacity 3 and 50, 40, 30, a new 40 goes in third
    // and 30 drops out, while a new 30 lands at the end of the full list and is ignored without a
    // save.
    const auto place = std::upper_bound(best.begin(), best.end(), score, std::greater<>());
    if (place == best.end() && best.size() == capacity_) return;
    best.insert(place, score);
    if (best.size() > capacity_) best.pop_back();
    save();
}

void LocalLeaderboard::load() {
    tinyxml2::XMLDocument document;
    if (!loadXmlFile(path_, kRoot, document)) return;

    for (const auto* board = document.RootElement()->FirstChildElement("mode"); board;
         board = board->NextSiblingElement("mode")) {
        int mode = 0;
        if (board->QueryIntAttribute("id", &mode) != tinyxml2::XML_SUCCESS) {
            ink::log("%s, line %d: skipped a <mode> without a numeric id", path_.c_str(), board->GetLineNum());
            continue;
        }
        // Two <mode> elements with the same id are merged into one list, sorted and cut again.
        auto& best = scores_[mode];
        for (const auto* entry = board->FirstChildElement("score"); entry; entry = entry->NextSiblingElement("score")) {
            std::int64_t score = 0;
            if (entry->QueryInt64Text(&score) == tinyxml2::XML_SUCCESS) best.push_back(score);
            else ink::log("%s, line %d: skipped a <score> that is not a number", path_.c_str(), entry->GetLineNum());
        }
        std::sort(best.begin(), best.end(), std::greater<>());
        if (best.size() > capacity_) best.resize(capacity_);
        // Keeps the rule that a mode without scores is absent.
        if (best.empty()) scores_.erase(mode);
    }
}

void LocalLeaderboard::save() const {
    tinyxml2::XMLPrinter printer;
    printer.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
    printer.OpenElement(kRoot);
    for (const auto& [mode, best] : scores_) {
        printer.OpenElement("mode");
        printer.PushAttribute("id", mode);
        for (const std::int64_t score : best) {
            printer.OpenElement("score");
            printer.PushText(score);
            printer.CloseElement();
        }
        printer.CloseElement();
    }
    printer.CloseElement();
    writeXmlFile(path_, printer);
}
