/*
 * Writes a combo tree as XML and lists the movements it plays. Both jobs walk the tree depth
 * first, each node before its followers, and stop at nodes with nothing in next.
 */
#include "content/characters/Combination.h"

#include <tinyxml2.h>

#include <cstdio>

namespace assetgen::content::characters {
namespace {

// An item holds its actions element first, then the items of its followers, so nesting in the file
// mirrors the order of presses.
void writeNode(tinyxml2::XMLDocument& document, tinyxml2::XMLElement* parent, const Combo& node) {
    tinyxml2::XMLElement* item = document.NewElement("item");
    parent->InsertEndChild(item);
    item->SetAttribute("command", node.command.c_str());
    if (node.disabled) item->SetAttribute("disabled", "YES");
    if (node.dash) item->SetAttribute("dash", "YES");
    tinyxml2::XMLElement* actions = document.NewElement("actions");
    item->InsertEndChild(actions);
    for (const ComboLevel& level : node.levels) {
        tinyxml2::XMLElement* action = document.NewElement("action");
        actions->InsertEndChild(action);
        action->SetAttribute("name", level.action.c_str());
        char multiplier[32];
        // %g drops trailing zeros: 1.0 is written as 1 and 1.45 stays 1.45.
        std::snprintf(multiplier, sizeof multiplier, "%g", level.multiplier);
        action->SetAttribute("damageMultiplier", multiplier);
        // Zero cost and zero stars are left out of the file.
        if (level.cost) action->SetAttribute("cost", level.cost);
        if (level.stars) action->SetAttribute("stars", level.stars);
    }
    for (const Combo& child : node.next) writeNode(document, item, child);
}

// Repeats are kept: a node made by learned adds its movement three times, once per level.
void collect(const std::vector<Combo>& nodes, std::vector<std::string>& names) {
    for (const Combo& node : nodes) {
        for (const ComboLevel& level : node.levels) names.push_back(level.action);
        collect(node.next, names);
    }
}

}  // namespace

std::string combinationFile(const std::vector<Combo>& roots) {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* items = document.NewElement("items");
    document.InsertEndChild(items);
    for (const Combo& node : roots) writeNode(document, items, node);
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    return printer.CStr();
}

std::vector<std::string> comboActions(const std::vector<Combo>& roots) {
    std::vector<std::string> names;
    collect(roots, names);
    return names;
}

}  // namespace assetgen::content::characters
