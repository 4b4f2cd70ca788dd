/*
 * Turns combo tree nodes into copies and into XML, and translates commands to and from their file
 * letters. A node holds its children and level entries through RefPtr, while addChild() sets the
 * plain pointer back to the parent. Copying and writing both recurse through the children; toXML()
 * picks the document or the fragment form and writeItem() does the nesting.
 */
#include "combos/ComboDefinition.h"

#include <cstring>

#include "engine/io/NumberText.h"

namespace {

// A command without a row, such as COMMAND_HOLD, is written as "" and reads back as COMMAND_NONE.
struct Letter {
    short command;
    const char* text;
};
constexpr Letter kLetters[] = {
    {COMMAND_PUNCH, "p"}, {COMMAND_KICK, "k"}, {COMMAND_JUMP, "j"},
    {COMMAND_ARROW, "a"}, {COMMAND_JUMP_KICK, "jk"},
};

}  // namespace

ComboDefinition* ComboDefinition::create() { return ink::createAutoreleased<ComboDefinition>(); }

ComboDefinition* ComboDefinition::copy() const {
    ComboDefinition* twin = create();
    twin->command_ = command_;
    twin->dash_ = dash_;
    twin->disabled_ = disabled_;
    twin->preview_ = preview_;
    twin->currentLevel_ = currentLevel_;
    // Entries and children are duplicated, not shared, so a level or lock set on the twin leaves
    // this tree alone.
    for (const auto& descriptor : actions_) twin->addAction(descriptor->copy());
    for (const auto& child : children_) twin->addChild(child->copy());
    return twin;
}

short ComboDefinition::commandFromLetter(const char* letter) {
    if (!letter) return COMMAND_NONE;
    for (const Letter& known : kLetters)
        if (std::strcmp(letter, known.text) == 0) return known.command;
    return COMMAND_NONE;
}

const char* ComboDefinition::letterOf(short command) {
    for (const Letter& known : kLetters)
        if (known.command == command) return known.text;
    return "";
}

// Overwrites the child's back pointer, so a node belongs under one parent.
void ComboDefinition::addChild(ComboDefinition* child) {
    child->parent_ = this;
    children_.emplace_back(child);
}

void ComboDefinition::addAction(ActionDescriptor* descriptor) { actions_.emplace_back(descriptor); }

const ActionDescriptor* ComboDefinition::getLevelEntry() const {
    if (actions_.empty()) return nullptr;
    int index = 0;
    // Level 1 plays index 0, so level 2 of three entries gives index 1, or 2 on a preview. A
    // preview at level 3 gives 3, which the clamp below brings back to 2.
    if (currentLevel_ > 0) index = preview_ ? currentLevel_ : currentLevel_ - 1;
    const int last = static_cast<int>(actions_.size()) - 1;
    return actions_[static_cast<std::size_t>(index > last ? last : index)].get();
}

std::string ComboDefinition::getActionName() const {
    const ActionDescriptor* entry = getLevelEntry();
    return entry ? entry->name : std::string();
}

void ComboDefinition::toXML(tinyxml2::XMLPrinter& printer) const {
    // A copied inner node has no parent, so it takes the root form and its own command and level
    // are not written.
    if (parent_) {
        writeItem(printer);
        return;
    }
    printer.PushDeclaration("xml version=\"1.0\"");
    printer.OpenElement("items");
    for (const auto& child : children_) child->writeItem(printer);
    printer.CloseElement();
}

void ComboDefinition::writeItem(tinyxml2::XMLPrinter& printer) const {
    printer.OpenElement("item");
    printer.PushAttribute("command", letterOf(command_));
    printer.PushAttribute("currentLevel", currentLevel_);
    if (disabled_) printer.PushAttribute("disabled", "YES");
    if (dash_) printer.PushAttribute("dash", "YES");
    printer.OpenElement("actions");
    for (const auto& descriptor : actions_) {
        printer.OpenElement("action");
        printer.PushAttribute("name", descriptor->name.c_str());
        // Shortest exact text: 1 stays "1" and 1.5 "1.5", and nothing is rounded away.
        printer.PushAttribute("damageMultiplier", ink::realText(descriptor->damageMultiplier).c_str());
        if (descriptor->cost != 0) printer.PushAttribute("cost", descriptor->cost);
        if (descriptor->stars != 0) printer.PushAttribute("stars", descriptor->stars);
        printer.CloseElement();
    }
    printer.CloseElement();
    // Children go after "actions" but inside this "item", the nesting readItems() walks.
    for (const auto& child : children_) child->writeItem(printer);
    printer.CloseElement();
}
