#pragma once
// The web page of the three boards: plain HTML and CSS, one column on a phone, the boards side
// by side on a desktop. Every name is escaped, so a name is only ever text.

#include <string>
#include <vector>

#include "server/RunStore.h"

struct BoardOnPage {
    std::string id;      // "survival1"
    std::string title;   // "Survival, map 1"
    std::string detail;  // the heading of the detail column: "Wave" or "Stages"
    std::vector<BoardEntry> entries;
};

// "&", "<", ">", '"' and "'" as character references.
std::string escapeHtml(const std::string& text);
std::string boardPage(const std::vector<BoardOnPage>& boards);
