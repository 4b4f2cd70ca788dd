// The README's control tables are the one description of the controls: the stage's and the
// menus' tables in code must say exactly what "How to play" says, so the two never drift.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/MenuControls.h"
#include "stage/DesktopControls.h"

namespace {

using Row = std::vector<std::string>;

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The cells of a table line "| a | b |".
Row cells(const std::string& line) {
    Row row;
    std::stringstream in(line.substr(1));
    std::string cell;
    while (std::getline(in, cell, '|')) row.push_back(trimmed(cell));
    return row;
}

// The rows (without header and rule) of every "Action | Keys | Gamepad" table under
// "## How to play", in order.
std::vector<std::vector<Row>> actionTables() {
    std::ifstream readme(STICKBRAWL_SOURCE_DIR "/README.md");
    EXPECT_TRUE(readme) << "no README.md in " STICKBRAWL_SOURCE_DIR;
    std::vector<std::vector<Row>> tables;
    bool inSection = false, inTable = false;
    std::string line;
    while (std::getline(readme, line)) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## How to play";
        if (!inSection) continue;
        if (line.rfind('|', 0) != 0) {
            inTable = false;
            continue;
        }
        const Row row = cells(line);
        if (row == Row{"Action", "Keys", "Gamepad"}) {
            tables.emplace_back();
            inTable = true;
        } else if (inTable && row.at(0).find_first_not_of("-") != std::string::npos) {
            tables.back().push_back(row);
        }
    }
    return tables;
}

// The README may say more after the code's name: "walk right (double tap: run)".
std::string actionOf(const std::string& cell) { return trimmed(cell.substr(0, cell.find(" ("))); }

template <class Inputs>
std::string named(const Inputs& inputs) {
    std::string text;
    for (const auto& input : inputs) text += (text.empty() ? "" : ", ") + std::string(input.name);
    return text;
}

// What a code table says, as the README's rows would.
template <class Bindings>
std::vector<Row> rowsOf(const Bindings& bindings) {
    std::vector<Row> rows;
    for (const auto& binding : bindings) rows.push_back({binding.action, named(binding.keys), named(binding.pad)});
    return rows;
}

std::vector<Row> withCodeActions(std::vector<Row> rows) {
    for (Row& row : rows) row.at(0) = actionOf(row.at(0));
    return rows;
}

TEST(ControlTablesTest, TheReadmesTablesAreTheCodesTables) {
    const std::vector<std::vector<Row>> tables = actionTables();
    ASSERT_EQ(tables.size(), 2u) << "How to play has a table for the stage and one for the menus";
    EXPECT_EQ(withCodeActions(tables[0]), rowsOf(DesktopControls::bindings())) << "the stage's controls";
    EXPECT_EQ(withCodeActions(tables[1]), rowsOf(MenuControls::bindings())) << "the menus' controls";
}

TEST(ControlTablesTest, EveryMoveNamesFourWaysAndNoMenuInputIsBoundTwice) {
    std::vector<std::pair<bool, int>> seen;
    for (const MenuBinding& binding : MenuControls::bindings()) {
        for (bool pad : {false, true}) {
            for (const MenuInput& input : pad ? binding.pad : binding.keys) {
                if (binding.command == MenuCommand::Move) {
                    EXPECT_EQ(input.codes.size(), 4u) << input.name;
                }
                for (int code : input.codes) {
                    EXPECT_EQ(std::count(seen.begin(), seen.end(), std::pair{pad, code}), 0) << input.name;
                    seen.emplace_back(pad, code);
                }
            }
        }
    }
}

}  // namespace
