#pragma once
// A character's combo tree and the node reached so far. Each command either continues from
// that node or starts again from the root's children.

#include <string>
#include <string_view>

#include "combos/ComboDefinition.h"
#include "engine/core/RefPtr.h"

class ComboManager : public ink::Ref {
public:
    // An empty tree: every lookup finds nothing.
    static ComboManager* create();
    virtual bool init();

    // A combination file through the file utilities. A file that cannot be read or parsed
    // leaves an empty tree.
    bool loadComboDefinition(const std::string& path);
    // True when an "items" element was found. `source` names the text in log lines.
    bool loadComboDefinitionFromString(std::string_view text,
                                       const std::string& source = "combination text");
    // The written form: declaration, "items", one "item" per node below the root.
    std::string toXML() const;

    ComboDefinition* findCombo(short command);
    // The node findCombo would move to, without moving there.
    ComboDefinition* nextCombo(short command) const;
    ComboDefinition* findComboFromRoot(short command);
    bool hasNextCombo(short command) const;
    bool isLastCombo() const { return current_->getChildren().empty(); }
    void reset() { current_ = root_.get(); }
    // A child of the current node that is neither a jump nor a movement press, or null when
    // neither the current node nor the root has one.
    ComboDefinition* selectRandomCombo();

    // Of `node`, or of the current node when none is given.
    float getDamageMultiplier(const ComboDefinition* node = nullptr) const;
    int getUpgradeCost(const ComboDefinition* node = nullptr) const;
    int getUpgradeStars(const ComboDefinition* node = nullptr) const;

    // Logs the subtree one node per line, indented by depth.
    void printComboDefinition(const ComboDefinition* node = nullptr) const;

    ComboDefinition* getRoot() const { return root_.get(); }
    ComboDefinition* getCurrent() const { return current_; }

protected:
    ~ComboManager() override = default;

private:
    ComboDefinition* matchingChild(short command) const;
    const ActionDescriptor* upgradeEntry(const ComboDefinition* node) const;

    ink::RefPtr<ComboDefinition> root_;
    ComboDefinition* current_ = nullptr;  // a node of the tree under root_
};
