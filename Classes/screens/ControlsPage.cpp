/*
 * Shows the control bindings as rows and lets the player change them, in place of the options
 * panel it hides. Picking a row sets waiting_ and hands ControlBindings a callback; the next input
 * comes back through inputTaken, which rebinds, redraws the rows and words the hint. waiting_ is
 * the index of the waiting row in rows_, or -1 for none, and it has to agree with the callback:
 * each way off the page goes through stopWaiting, which clears both. The bindings themselves live
 * in ControlBindings, so the rows hold only a group and a position to look them up by.
 */
#include "screens/ControlsPage.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "stage/ImageSprite.h"

using namespace ink;

namespace {

constexpr const char* kClickSound = "sound/click2.wav";
constexpr const char* kTextFont = "images/impact_16.fnt";
constexpr const char* kButtonFont = "images/impact_30.fnt";
constexpr float kMargin = 20;
// Both the height of a row and the step from one row to the next.
constexpr float kRowHeight = 14;
constexpr float kTextScale = 0.7f;
// Where the columns start, as shares of the screen's width.
constexpr float kKeysColumn = 0.36f;
// On a screen 480 points wide the keys start at 172.8 and the pad inputs at 326.4.
constexpr float kPadColumn = 0.68f;
constexpr Color3B kHeadingColour{255, 210, 63};
constexpr Color3B kInputColour{190, 236, 255};
constexpr Color3B kPromptColour{255, 210, 63};
constexpr Color4B kWaitingGlow{255, 210, 63, 70};
// The keys' mark on a row, in the mark's gold.
constexpr Color4B kFocusGlow{255, 206, 48, 120};

void playClick() { AudioEngine::shared().playEffect(kClickSound); }

// The pieces one after another. (Appended, not added: GCC 12 warns wrongly about a literal
// plus a string.)
std::string sentence(std::initializer_list<std::string> pieces) {
    std::string text;
    for (const std::string& piece : pieces) text += piece;
    return text;
}

std::string capitalised(std::string text) {
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

void setFitted(LabelBMFont* label, const std::string& text, float width) {
    // The text goes in before the scale, which is worked out from the text's width and so must be
    // redone whenever the text changes.
    label->setString(text);
    label->setScaleWithin(kTextScale, width);
}

// A line of small text at (x, y), left-aligned, shrunk to fit `width`.
LabelBMFont* smallText(Node* parent, const std::string& text, float x, float y, float width, Color3B colour) {
    LabelBMFont* label = LabelBMFont::create("", kTextFont);
    // The left edge sits at x and the middle of the line at y, so texts of different lengths and
    // scales stay lined up.
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(x, y);
    label->setColor(colour);
    parent->addChild(label);
    setFitted(label, text, width);
    return label;
}

}  // namespace

// One action across the page: its name, its keys, its pad inputs; a glow while it waits.
class ControlRow : public MenuItem {
public:
    static ControlRow* create(const std::string& action, Callback callback) {
        return createAutoreleased<ControlRow>(action, std::move(callback));
    }

    bool init(const std::string& action, Callback callback) {
        if (!MenuItem::init(std::move(callback))) return false;
        const float win = Director::shared().getWinSize().width;
        // On a 480 point screen the row is 448 wide, reaching 4 points past the page's margin on
        // both sides so that the glows frame the text.
        setContentSize({win - 2 * (kMargin - 4), kRowHeight});
        glow_ = LayerColor::create(kWaitingGlow, getContentSize().width, kRowHeight);
        glow_->setVisible(false);
        // Below zero, so the glow is drawn behind the labels added later.
        addChild(glow_, -1);
        focusGlow_ = LayerColor::create(kFocusGlow, getContentSize().width, kRowHeight);
        focusGlow_->setVisible(false);
        addChild(focusGlow_, ControlsPage::kFocusGlowZOrder);
        // In the row's own points: the row starts 4 points left of the page's margin.
        const float left = 4, keysAt = win * kKeysColumn - kMargin + 4, padAt = win * kPadColumn - kMargin + 4;
        const float middle = kRowHeight / 2;
        smallText(this, capitalised(action), left, middle, keysAt - left - 6, colors::white);
        // Each column ends 6 points before the next. At 480 points wide keysAt is 156.8 and padAt
        // 310.4, which leaves 147.6 for the keys and 448 - 310.4 - 4 = 133.6 for the pad inputs.
        keysWidth_ = padAt - keysAt - 6;
        padWidth_ = getContentSize().width - padAt - 4;
        keys_ = smallText(this, "", keysAt, middle, keysWidth_, kInputColour);
        pad_ = smallText(this, "", padAt, middle, padWidth_, kInputColour);
        return true;
    }

    // The rows stand too close for an outline: the focused one lights up behind its text.
    bool marksItself() const override { return true; }
    void setMarked(bool marked) override { focusGlow_->setVisible(marked); }

    // Three cases: no wait shows both texts; a wait for either reads "press a key" and "or a pad
    // button"; a wait for the pad alone leaves the keys standing beside "press a pad button".
    void show(const std::string& keys, const std::string& pad, bool keysWait, bool padWaits) {
        glow_->setVisible(keysWait || padWaits);
        setFitted(keys_, keysWait ? "press a key" : keys, keysWidth_);
        setFitted(pad_, padWaits ? (keysWait ? "or a pad button" : "press a pad button") : pad, padWidth_);
        keys_->setColor(keysWait ? kPromptColour : kInputColour);
        pad_->setColor(padWaits ? kPromptColour : kInputColour);
    }

    // These give the text on show, so during a wait they return the prompt and not the binding.
    const std::string& keys() const { return keys_->getString(); }
    const std::string& pad() const { return pad_->getString(); }

private:
    LayerColor* glow_ = nullptr;
    LayerColor* focusGlow_ = nullptr;
    LabelBMFont* keys_ = nullptr;
    LabelBMFont* pad_ = nullptr;
    float keysWidth_ = 0, padWidth_ = 0;
};

MenuItem* ControlsPage::openButton(Node* panel) {
    // The button hangs in the panel, so the panel is there whenever it is pressed (and holding
    // it from the button would keep both alive for ever).
    Node* covered = panel;
    auto* button = MenuItemLabel::create(LabelBMFont::create("CONTROLS", kButtonFont), [covered](Ref*) {
        // The parent is looked up at the press, since the panel may not have one yet when the
        // button is made. The panel is hidden only once the page is in place, so a page that
        // cannot be made leaves the options usable.
        Node* layer = covered->getParent();
        ControlsPage* page = create(covered);
        if (!layer || !page) return;
        playClick();
        layer->addChild(page, covered->getZOrder() + 1, kTag);
        covered->setVisible(false);
    });
    button->setAnchorPoint({0, 0});
    button->setPosition(kMargin, 34);
    return button;
}

ControlsPage* ControlsPage::create(Node* panel, ControlGroup stage) {
    return createAutoreleased<ControlsPage>(panel, stage);
}

bool ControlsPage::init(Node* panel, ControlGroup stage) {
    if (!Node::init()) return false;
    panel_ = panel;
    stage_ = stage;
    // Over the options panel, which it hides: Back gives up a wait, else closes the page.
    setPopup({[this] { keyBackClicked(); }, false});
    const Size win = Director::shared().getWinSize();
    Sprite* background = imageSprite("images/option/bg.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);

    LabelBMFont* title = LabelBMFont::create("CONTROLS", kButtonFont);
    title->setAnchorPoint({0.5f, 1});
    title->setPosition(win.width / 2, win.height - 8);
    title->setColor(kHeadingColour);
    addChild(title);

    Menu* menu = Menu::create();
    menu->setPosition(0, 0);
    addChild(menu);
    float y = win.height - 46;
    // The order here is the order of rows_: the stage group's actions first, then the menus'. With
    // n stage actions the first menu row has index n.
    for (ControlGroup group : {stage_, ControlGroup::Menus}) {
        const char* heading = group == ControlGroup::Menus           ? "IN THE MENUS"
                              : group == ControlGroup::SecondPlayer ? "PLAYER 2 IN A STAGE"
                                                                    : "IN A STAGE";
        addHeading(heading, y, group != ControlGroup::Menus);
        const std::vector<ControlBinding>& bindings = ControlBindings::shared().get(group);
        for (std::size_t action = 0; action < bindings.size(); ++action) {
            y -= kRowHeight;
            // Taken before the push_back below, so it is the index this row is about to get; the
            // callback hands it to pick.
            const std::size_t index = rows_.size();
            ControlRow* item = ControlRow::create(bindings[action].action, [this, index](Ref*) { pick(index); });
            item->setPosition(win.width / 2, y);
            menu->addChild(item);
            rows_.push_back({group, action, item});
        }
        // Leaves room for the next heading: with the last row at 100, the heading comes at 82.
        y -= kRowHeight + 4;
    }
    // Needs at least one row, as front() on an empty vector is undefined.
    menu->setDefaultFocus(rows_.front().item);

    // y has already moved past the last row, so adding 4 puts the hint one row height below it.
    // The width is the same as in setHint and the two have to change together.
    hint_ = smallText(this, "", kMargin, y + 4, win.width - 2 * kMargin - 130, colors::white);

    reset_ = MenuItemLabel::create(LabelBMFont::create("RESET", kButtonFont), [this](Ref*) { resetBindings(); });
    reset_->setAnchorPoint({0, 0});
    reset_->setPosition(kMargin, 18);
    menu->addChild(reset_);
    const bool second = stage_ == ControlGroup::SecondPlayer;
    player_ = MenuItemLabel::create(LabelBMFont::create(second ? "PLAYER 1" : "PLAYER 2", kButtonFont),
                                    [this](Ref*) { switchPlayer(); });
    player_->setAnchorPoint({0, 0});
    // Measured from the finished RESET label, so reset_ must have its anchor and position before
    // this.
    player_->setPosition(reset_->getBoundingBox().getMaxX() + 20, 18);
    menu->addChild(player_);
    back_ = MenuItemImage::create("images/option/btnBack.png", "images/option/btnBack.png", [this](Ref*) { close(); });
    // Without its picture the page goes without this button; the Back key still closes it.
    if (back_) {
        back_->setAnchorPoint({1, 0});
        back_->setPosition(win.width - kMargin, 18);
        menu->addChild(back_);
    }
    // The rows were made with empty labels and get their first texts here.
    refresh();
    setHint("Pick an action, then press its new key or pad button.");
    return true;
}

void ControlsPage::addHeading(const char* group, float y, bool withColumns) {
    const float win = Director::shared().getWinSize().width;
    smallText(this, group, kMargin, y, win * kKeysColumn - kMargin - 6, kHeadingColour);
    if (!withColumns) return;
    smallText(this, "KEYS", win * kKeysColumn, y, win * (kPadColumn - kKeysColumn), kHeadingColour);
    smallText(this, "GAMEPAD", win * kPadColumn, y, win * (1 - kPadColumn) - kMargin, kHeadingColour);
}

// A page taken off the screen by a scene change must leave nothing waiting on it.
void ControlsPage::onExit() {
    // Comes before the base class's exit, while the rows are still there for the refresh it may
    // do.
    stopWaiting();
    Node::onExit();
}

MenuItem* ControlsPage::getRow(std::size_t index) const { return rows_.at(index).item; }
std::string ControlsPage::getRowKeys(std::size_t index) const { return rows_.at(index).item->keys(); }
std::string ControlsPage::getRowPad(std::size_t index) const { return rows_.at(index).item->pad(); }
std::string ControlsPage::getHint() const { return hint_->getString(); }

// Looked up anew at each call, so a row shows the binding as it stands after a rebind or a reset.
// at() throws for a position the group does not have.
const ControlBinding& ControlsPage::bindingOf(const Row& row) const {
    return ControlBindings::shared().get(row.group).at(row.action);
}

void ControlsPage::pick(std::size_t row) {
    playClick();
    // Picking the waiting row again cancels the wait. Picking another row moves it: waiting_
    // changes and a new callback is handed over, with no need to stop the first.
    if (waiting_ == static_cast<int>(row)) return giveUpWaiting();
    waiting_ = static_cast<int>(row);
    waitForInput();
    refresh();
    const ControlBinding& binding = bindingOf(rows_[row]);
    setHint(sentence({ControlBindings::keysAreFixed(binding) ? "Press the new pad button for "
                                                             : "Press the new key or pad button for ",
                      binding.action, ". Escape keeps it as it is."}));
}

void ControlsPage::giveUpWaiting() {
    // The name is read first because stopWaiting sets waiting_ to -1. Callers must make sure that
    // a row is waiting, or the index would be far out of range.
    const std::string action = capitalised(bindingOf(rows_[static_cast<std::size_t>(waiting_)]).action);
    stopWaiting();
    setHint(sentence({action, " stays as it was."}));
}

void ControlsPage::waitForInput() {
    // The callback holds a bare pointer to the page and does not keep it alive, which is why the
    // wait has to be stopped before the page goes.
    ControlBindings::shared().awaitInput([this](bool pad, int code) { inputTaken(pad, code); });
}

void ControlsPage::inputTaken(bool pad, int code) {
    if (waiting_ < 0) return;
    const Row& row = rows_[static_cast<std::size_t>(waiting_)];
    ControlBindings& bindings = ControlBindings::shared();
    // Asked before the rebind, while the input still belongs to its earlier action. If that is
    // this very row, no other action is affected and other stays null.
    const ControlBinding* before = bindings.actionFor(row.group, pad, code);
    const ControlBinding* other = before == &bindingOf(row) ? nullptr : before;
    if (!bindings.rebind(row.group, row.action, pad, code)) {
        // Only a key can be refused: this row's keys are the Back key's.
        waitForInput();
        setHint(sentence({"Escape and Backspace stay Back: press a pad button for ", bindingOf(row).action, "."}));
        return;
    }
    playClick();
    const ControlBinding& now = bindingOf(row);
    // now and other are read after the rebind, so the hint names what each action has ended up
    // with. If jump takes a key from another action, the second sentence tells what that action
    // has in exchange.
    std::string hint = sentence({capitalised(now.action), ": ", ControlBindings::labels(pad ? now.pad : now.keys, pad), "."});
    if (other)
        hint += sentence({" ", capitalised(other->action), " takes ",
                          ControlBindings::labels(pad ? other->pad : other->keys, pad), "."});
    // Cleared before refresh, which would otherwise draw the prompt again in place of the new
    // input.
    waiting_ = -1;
    refresh();
    setHint(hint);
}

void ControlsPage::stopWaiting() {
    // Makes a second call harmless, as when close stops the wait and onExit follows. It also keeps
    // a page that is not waiting from clearing a callback it did not set.
    if (waiting_ < 0) return;
    waiting_ = -1;
    ControlBindings::shared().awaitInput({});
    refresh();
}

void ControlsPage::resetBindings() {
    playClick();
    stopWaiting();
    ControlBindings::shared().reset();
    // Needed even after stopWaiting, which redraws only if a row was waiting, and does so before
    // the defaults are back.
    refresh();
    setHint("The defaults are back.");
}

void ControlsPage::switchPlayer() {
    // Both are fetched before anything changes, so if either is missing this page stays as it is,
    // wait included.
    Node* layer = getParent();
    ControlsPage* other =
        create(panel_, stage_ == ControlGroup::Stage ? ControlGroup::SecondPlayer : ControlGroup::Stage);
    if (!layer || !other) return;
    playClick();
    stopWaiting();
    // This page goes while its own button's call runs: it stays alive until the call is over.
    const RefPtr<ControlsPage> keep(this);
    // The new page takes this one's place in depth and tag. It was given the same panel_, which
    // stays hidden until whichever page is open at the end closes.
    layer->addChild(other, getZOrder(), kTag);
    removeFromParent();
}

void ControlsPage::refresh() {
    // Redraws all rows, since one rebind can change a second action as well.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const ControlBinding& binding = bindingOf(rows_[i]);
        const bool waits = waiting_ == static_cast<int>(i);
        rows_[i].item->show(ControlBindings::labels(binding.keys, false), ControlBindings::labels(binding.pad, true),
                            waits && !ControlBindings::keysAreFixed(binding), waits);
    }
}

void ControlsPage::setHint(const std::string& text) {
    setFitted(hint_, text, Director::shared().getWinSize().width - 2 * kMargin - 130);
}

void ControlsPage::keyBackClicked() {
    // One press does one thing: during a wait it only cancels, and it takes another to close the
    // page.
    if (waiting_ >= 0) {
        playClick();
        return giveUpWaiting();
    }
    close();
}

void ControlsPage::close() {
    stopWaiting();
    playClick();
    if (panel_) panel_->setVisible(true);
    // Last, because the parent's hold may be what keeps the page alive; nothing after it may touch
    // a member.
    removeFromParent();
}
