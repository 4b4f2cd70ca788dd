// The README's control tables are the one description of the controls: the stage's and the
// menus' tables in code must say exactly what "How to play" says, so the two never drift.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ControlBindings.h"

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

// What a code table says, as the README's rows would.
std::vector<Row> rowsOf(ControlGroup group) {
    std::vector<Row> rows;
    for (const ControlBinding& binding : ControlBindings::defaults(group))
        rows.push_back({binding.action, ControlBindings::names(binding.keys, false),
                        ControlBindings::names(binding.pad, true)});
    return rows;
}

std::vector<Row> withCodeActions(std::vector<Row> rows) {
    for (Row& row : rows) row.at(0) = actionOf(row.at(0));
    return rows;
}

TEST(ControlTablesTest, TheReadmesTablesAreTheCodesDefaults) {
    const std::vector<std::vector<Row>> tables = actionTables();
    ASSERT_EQ(tables.size(), 2u) << "How to play has a table for the stage and one for the menus";
    EXPECT_EQ(withCodeActions(tables[0]), rowsOf(ControlGroup::Stage)) << "the stage's controls";
    EXPECT_EQ(withCodeActions(tables[1]), rowsOf(ControlGroup::Menus)) << "the menus' controls";
}

}  // namespace
