/*
 * Loads a combo tree from XML and follows it as commands arrive. Each load goes through init(),
 * which replaces the tree, and readItems() then fills it recursively. matchingChild() is the
 * lookup below the current node; nextCombo() adds the fallback to the root's children and
 * findCombo() moves current_ to the result. current_ is a plain pointer into the tree that root_
 * owns, so the two have to be replaced together.
 */
#include "combos/ComboManager.h"

#include "base/StringUtils.h"
#include "base/XmlReading.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"

namespace {

ComboDefinition* newRoot() {
    ComboDefinition* root = ComboDefinition::create();
    root->setCurrentLevel(0);
    return root;
}

void readItems(const tinyxml2::XMLElement& parentElement, ComboDefinition& parent) {
    for (auto* item = parentElement.FirstChildElement("item"); item;
         item = item->NextSiblingElement("item")) {
        ComboDefinition* node = ComboDefinition::create();
        node->setCommand(ComboDefinition::commandFromLetter(item->Attribute("command")));
        // Set before the level and before the recursion, because the default level of this node
        // and of its children depends on it.
        node->setDisabled(StringUtils::isTrue(item->Attribute("disabled")));
        // A stated level wins. Without one, a node starts at level 1, or at 0 when it or its
        // direct parent is disabled.
        if (const char* level = item->Attribute("currentLevel"))
            node->setCurrentLevel(StringUtils::toInt(level));
        else
            node->setCurrentLevel(node->isDisabled() || parent.isDisabled() ? 0 : 1);
        node->setDash(StringUtils::isTrue(item->Attribute("dash")));
        if (auto* actions = item->FirstChildElement("actions")) {
            for (auto* action = actions->FirstChildElement("action"); action;
                 action = action->NextSiblingElement("action")) {
                ActionDescriptor* descriptor = ActionDescriptor::create();
                if (const char* name = action->Attribute("name")) descriptor->name = name;
                // A missing attribute keeps the descriptor's default of 1.0.
                if (const char* multiplier = action->Attribute("damageMultiplier"))
                    descriptor->damageMultiplier = StringUtils::toFloat(multiplier);
                descriptor->cost = StringUtils::toInt(action->Attribute("cost"));
                descriptor->stars = StringUtils::toInt(action->Attribute("stars"));
                node->addAction(descriptor);
            }
        }
        parent.addChild(node);
        readItems(*item, *node);
    }
}

void printNode(const ComboDefinition& node, int depth) {
    // The empty string padded to depth * 2 makes the indent: depth 3 gives six spaces.
    ink::log("%*s%s %s (level %d%s%s)", depth * 2, "", ComboDefinition::letterOf(node.getCommand()),
             node.getActionName().c_str(), node.getCurrentLevel(), node.isDisabled() ? ", disabled" : "",
             node.isDash() ? ", dash" : "");
    for (const auto& child : node.getChildren()) printNode(*child, depth + 1);
}

}  // namespace

ComboManager* ComboManager::create() { return ink::createAutoreleased<ComboManager>(); }

// Also run by each load, which releases the old tree; node pointers taken before a load must not
// be used afterwards unless they were retained.
bool ComboManager::init() {
    root_ = newRoot();
    current_ = root_.get();
    return true;
}

bool ComboManager::loadComboDefinition(const std::string& path) {
    const auto text = ink::FileUtils::shared().getStringFromFile(path);
    // A failed read goes on as empty text, so the previous tree is replaced in that case too.
    return loadComboDefinitionFromString(text.value_or(std::string()), path);
}

bool ComboManager::loadComboDefinitionFromString(std::string_view text, const std::string& source) {
    // Done before parsing, so both false returns leave an empty tree with current_ at its root
    // instead of the earlier combos.
    init();
    tinyxml2::XMLDocument document;
    if (!parseXml(document, text, source)) return false;
    const tinyxml2::XMLElement* items = document.FirstChildElement("items");
    if (!items) {
        ink::log("%s: no \"items\" element; the combo tree is empty", source.c_str());
        return false;
    }
    readItems(*items, *root_);
    return true;
}

std::string ComboManager::toXML() const {
    tinyxml2::XMLPrinter printer;
    root_->toXML(printer);
    return printer.CStr();
}

ComboDefinition* ComboManager::matchingChild(short command) const {
    // A preview reaches not-yet-learned children too. The one with the pressed command comes
    // first: among locked siblings ("PPPP" and "PPPK") the first in the file would otherwise
    // play whatever the press, and the preview of "PPPK" would show the wrong move. A locked
    // child with another command still answers when none has this one.
    const bool previewing = !current_->isDisabled() && current_->isPreview();
    ComboDefinition* anyLocked = nullptr;
    // The loop cannot stop at the first locked child, since an exact match may follow. On a
    // preview with locked "p" and "k", a kick returns "k", while a jump matches neither and
    // returns "p".
    for (const auto& child : current_->getChildren()) {
        if (child->isDisabled() && !previewing) continue;
        if (child->getCommand() == command) return child.get();
        if (child->isDisabled() && !anyLocked) anyLocked = child.get();
    }
    return anyLocked;
}

ComboDefinition* ComboManager::findCombo(short command) {
    ComboDefinition* next = nextCombo(command);
    // Without a match current_ stays where it is, so a press that leads nowhere does not end the
    // combo.
    if (next) current_ = next;
    return next;
}

ComboDefinition* ComboManager::nextCombo(short command) const {
    // The combination files have one letter, "a", for both directions, so a left or right press
    // has to become COMMAND_ARROW before it can match a loaded node.
    if (command == COMMAND_LEFT || command == COMMAND_RIGHT) command = COMMAND_ARROW;
    if (ComboDefinition* next = matchingChild(command)) return next;
    // Nothing continues the combo, so the press may start a new one: at a node whose one child is
    // "k", a punch returns the root's enabled "p". Locked children are skipped here even on a
    // preview.
    for (const auto& child : root_->getChildren()) {
        if (!child->isDisabled() && child->getCommand() == command) return child.get();
    }
    return nullptr;
}

ComboDefinition* ComboManager::findComboFromRoot(short command) {
    // Resetting first keeps the old position from matching; if the root has no answer, current_ is
    // left at the root.
    reset();
    return findCombo(command);
}

bool ComboManager::hasNextCombo(short command) const { return matchingChild(command) != nullptr; }

ComboDefinition* ComboManager::selectRandomCombo() {
    // Only attacks are picked: jumps and movement presses merely lead on. Picking among the
    // eligible children keeps the draw uniform and cannot loop on a node that has none.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The first pass uses the current node, or the root when that node is a leaf. The second
        // pass uses the root, for a node whose children are all jumps or arrows.
        if (current_->getChildren().empty() || attempt == 1) reset();
        std::vector<ComboDefinition*> eligible;
        for (const auto& child : current_->getChildren()) {
            if (child->getCommand() != COMMAND_JUMP && child->getCommand() != COMMAND_ARROW)
                eligible.push_back(child.get());
        }
        // The emptiness check also keeps the modulo from dividing by zero.
        if (!eligible.empty()) return current_ = eligible[ink::randomU32() % eligible.size()];
    }
    return nullptr;
}

float ComboManager::getDamageMultiplier(const ComboDefinition* node) const {
    const ActionDescriptor* entry = (node ? node : current_)->getLevelEntry();
    // No entry gives 0, whereas an entry that stores 0 counts as 1, leaving damage unscaled.
    if (!entry) return 0;
    return entry->damageMultiplier == 0 ? 1.0f : entry->damageMultiplier;
}

// The entry of the next level, since level n plays index n - 1. With three entries, level 2 yields
// index 2, and level 3 yields null because nothing is left to buy. The cost and star getters turn
// that null into 0, the same answer as for a free upgrade.
const ActionDescriptor* ComboManager::upgradeEntry(const ComboDefinition* node) const {
    if (!node) node = current_;
    const int level = node->getCurrentLevel();
    if (level < 0 || static_cast<std::size_t>(level) >= node->getActions().size()) return nullptr;
    return node->getActions()[static_cast<std::size_t>(level)].get();
}

int ComboManager::getUpgradeCost(const ComboDefinition* node) const {
    const ActionDescriptor* entry = upgradeEntry(node);
    return entry ? entry->cost : 0;
}

int ComboManager::getUpgradeStars(const ComboDefinition* node) const {
    const ActionDescriptor* entry = upgradeEntry(node);
    return entry ? entry->stars : 0;
}

void ComboManager::printComboDefinition(const ComboDefinition* node) const {
    printNode(node ? *node : *root_, 0);
}
