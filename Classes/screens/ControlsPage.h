#pragma once
// The CONTROLS page of the title's options: every action of the stage and of the menus with
// its keys and pad inputs. Picking a row (a tap, or the press key on the focused row) makes it
// wait for its new input: the next key pressed becomes its keys, the next pad button, stick
// push or trigger its pad inputs (an input another action had is swapped, see
// ControlBindings). While a row waits every input is taken as the new one, Enter and the pad's
// buttons too, except Escape and Backspace (the Back key), which give the wait up and leave the
// row as it was; a second tap on the waiting row does the same. With no wait, Back leaves the
// page. RESET brings the defaults back. PLAYER 2 shows the second player's stage actions in
// place of the first's (and PLAYER 1 the first's again).

#include <string>
#include <vector>

#include "app/ControlBindings.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace ink {
class LabelBMFont;
class MenuItem;
}  // namespace ink

class ControlRow;

class ControlsPage : public ink::Node {
public:
    // On the title's layer, over the options panel.
    static constexpr int kTag = 7;
    // Where a row's light for the focus stands among its children, behind its text.
    static constexpr int kFocusGlowZOrder = -2;

    // The options panel's "CONTROLS" button: opens the page over `panel`, which hides (and so
    // takes no touches and no focus) until the page closes.
    static ink::MenuItem* openButton(ink::Node* panel);
    static ControlsPage* create(ink::Node* panel, ControlGroup stage = ControlGroup::Stage);
    bool init(ink::Node* panel, ControlGroup stage);
    void onExit() override;

    // Gives the wait up, else closes the page.
    void keyBackClicked();
    void close();

    // The rows: the stage's actions, then the menus', in their tables' order.
    std::size_t getRowCount() const { return rows_.size(); }
    ink::MenuItem* getRow(std::size_t index) const;
    // The keys and pad inputs a row shows.
    std::string getRowKeys(std::size_t index) const;
    std::string getRowPad(std::size_t index) const;
    // The row waiting for its new input; -1 for none.
    int getWaitingRow() const { return waiting_; }
    ink::MenuItem* getResetButton() const { return reset_; }
    ink::MenuItem* getBackButton() const { return back_; }
    // The stage actions shown: the first player's (ControlGroup::Stage) or the second's.
    ControlGroup getStageGroup() const { return stage_; }
    ink::MenuItem* getPlayerButton() const { return player_; }
    // The line under the rows that says what to do, or what just changed.
    std::string getHint() const;

private:
    struct Row {
        ControlGroup group;
        std::size_t action;
        ControlRow* item;  // a child, owned through the tree
    };

    void addHeading(const char* group, float y, bool withColumns);
    void pick(std::size_t row);
    void waitForInput();
    void inputTaken(bool pad, int code);
    void stopWaiting();
    // The waiting row keeps its binding, and the hint says so.
    void giveUpWaiting();
    void resetBindings();
    // The same page for the other player's stage actions, in this one's place.
    void switchPlayer();
    void refresh();
    void setHint(const std::string& text);
    const ControlBinding& bindingOf(const Row& row) const;

    ink::RefPtr<ink::Node> panel_;
    std::vector<Row> rows_;
    int waiting_ = -1;
    ink::LabelBMFont* hint_ = nullptr;
    ink::MenuItem* reset_ = nullptr;
    ink::MenuItem* back_ = nullptr;
    ink::MenuItem* player_ = nullptr;
    ControlGroup stage_ = ControlGroup::Stage;
};
