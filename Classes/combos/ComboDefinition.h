#pragma once
// One node of a combo tree: the command that reaches it from its parent, the movement of each
// skill level, and the next commands of the combo.

#include <string>
#include <vector>

#include <tinyxml2.h>

#include "combos/ActionDescriptor.h"
#include "combos/Commands.h"
#include "engine/core/RefPtr.h"

class ComboDefinition : public ink::Ref {
public:
    static ComboDefinition* create();

    // A copy of the whole subtree; the copy has no parent.
    virtual ComboDefinition* copy() const;
    virtual bool init() { return true; }

    // The combination files' spelling of commands: "p", "k", "j", "a", "jk".
    static short commandFromLetter(const char* letter);
    static const char* letterOf(short command);

    void addChild(ComboDefinition* child);
    void addAction(ActionDescriptor* descriptor);

    short getCommand() const { return command_; }
    void setCommand(short command) { command_ = command; }
    const std::vector<ink::RefPtr<ComboDefinition>>& getChildren() const { return children_; }
    const std::vector<ink::RefPtr<ActionDescriptor>>& getActions() const { return actions_; }
    ComboDefinition* getParent() const { return parent_; }
    bool isDash() const { return dash_; }
    void setDash(bool dash) { dash_ = dash; }
    bool isDisabled() const { return disabled_; }
    void setDisabled(bool disabled) { disabled_ = disabled; }
    bool isPreview() const { return preview_; }
    void setPreview(bool preview) { preview_ = preview; }
    int getCurrentLevel() const { return currentLevel_; }
    void setCurrentLevel(int level) { currentLevel_ = level; }

    // The entry played at the current level (the next level's on a preview), or null when
    // the node has no entries.
    const ActionDescriptor* getLevelEntry() const;
    // The movement name of that entry; "" when the node has no entries.
    std::string getActionName() const;

    // The root writes the declaration and "items"; any other node its "item".
    void toXML(tinyxml2::XMLPrinter& printer) const;

protected:
    ~ComboDefinition() override = default;

private:
    void writeItem(tinyxml2::XMLPrinter& printer) const;

    short command_ = COMMAND_NONE;
    std::vector<ink::RefPtr<ComboDefinition>> children_;
    std::vector<ink::RefPtr<ActionDescriptor>> actions_;
    ComboDefinition* parent_ = nullptr;  // not owned: the parent owns this node
    bool dash_ = false;
    bool disabled_ = false;
    bool preview_ = false;
    int currentLevel_ = 0;
};
