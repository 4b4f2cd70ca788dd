// A popup owns the player's input while it shows: the taps, the Back key and the focus, whatever
// registered first or listens at what priority; the screen under it takes nothing.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/HeadlessStage.h"
#include "engine/scene/Popup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/UiTestSupport.h"

namespace ink {
namespace {

using test::tap;
using test::touch;

// A screen's multi-touch layer (as the stage's controls are) that keeps what reaches it, and
// hears the Back key.
class Controls : public Layer {
public:
    static Controls* create() { return createAutoreleased<Controls>(); }
    bool init() override {
        Layer::init();
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    void touchesBegan(const TouchSet& touches) override { began += static_cast<int>(touches.size()); }
    void touchesEnded(const TouchSet& touches) override { ended += static_cast<int>(touches.size()); }
    void keyBackClicked() override { ++backs; }
    int began = 0, ended = 0, backs = 0;
};

class PopupTest : public test::HeadlessStage {
protected:
    PopupTest() { test::writePng(resources / "button.png", 80, 40, test::solid(test::kRed)); }

    MenuItemImage* button(const char* name, Vec2 at) {
        MenuItemImage* item =
            MenuItemImage::create("button.png", "button.png", [this, name](Ref*) { clicked.push_back(name); });
        item->setPosition(at);
        names[item] = name;
        return item;
    }

    // A menu on `parent` with its items in world points.
    Menu* menuOn(Node* parent, const std::vector<MenuItem*>& items, int z = 0) {
        Menu* menu = Menu::create(items);
        menu->setPosition(0, 0);
        parent->addChild(menu, z);
        return menu;
    }

    // A panel node made a popup, with a menu of its own, on the scene.
    Node* popup(const std::string& name, const std::vector<MenuItem*>& items, int z = 10) {
        Node* panel = Node::create();
        panel->setPopup({[this, name] { backs.push_back(name); }});
        menuOn(panel, items);
        scene->addChild(panel, z);
        return panel;
    }

    std::string focused() {
        Node* node = navigator.getFocused();
        return node && names.count(node) ? names[node] : node ? "other" : "none";
    }

    test::UiResources resources;
    FocusNavigator navigator;
    std::map<Node*, std::string> names;
    std::vector<std::string> clicked, backs;
};

TEST_F(PopupTest, APopupTakesEveryTapOverAScreenThatListenedFirst) {
    Controls* controls = Controls::create();
    scene->addChild(controls);
    menuOn(scene, {button("play", {200, 160}), button("options", {200, 60})});
    drawFrame();
    touch(TouchPhase::Began, {400, 300}, 7);  // a finger already on the controls
    // Registered after the screen's menu, at the same priority, over the same spot.
    Node* panel = popup("question", {button("yes", {200, 160}), button("no", {320, 160})});

    tap({200, 160});
    EXPECT_EQ(clicked, std::vector<std::string>{"yes"}) << "the popup on top takes the tap, not the first listener";
    tap({200, 60});
    tap({30, 30}, 2);
    EXPECT_EQ(clicked, std::vector<std::string>{"yes"}) << "a tap beside the popup's buttons reaches nothing under it";
    EXPECT_EQ(controls->began, 1) << "only the finger put down before the popup came";
    touch(TouchPhase::Ended, {400, 300}, 7);
    EXPECT_EQ(controls->ended, 1) << "a finger held through the popup's coming still ends where it began";

    Menu* above = menuOn(scene, {button("pause", {440, 290})}, 20);
    tap({440, 290});
    EXPECT_EQ(clicked.back(), "pause") << "what is drawn over the popup keeps its own taps";
    above->removeFromParent();
    clicked = {"yes"};

    panel->setVisible(false);
    tap({200, 60});
    EXPECT_EQ(clicked, (std::vector<std::string>{"yes", "options"})) << "a hidden popup owns nothing";
    panel->setVisible(true);
    panel->removeFromParent();
    EXPECT_EQ(topPopup(), nullptr);
    tap({200, 160});
    EXPECT_EQ(clicked.back(), "play");
}

TEST_F(PopupTest, TheBackKeyIsThePopupOnTopsAlone) {
    Controls* controls = Controls::create();
    scene->addChild(controls);
    drawFrame();
    Node* guide = popup("guide", {});
    Node* pause = popup("pause", {}, 20);
    EXPECT_EQ(topPopup(), pause) << "drawn last";
    Director::shared().dispatchBackKey();
    pause->setVisible(false);
    Director::shared().dispatchBackKey();
    EXPECT_EQ(backs, (std::vector<std::string>{"pause", "guide"}));
    EXPECT_EQ(controls->backs, 0) << "the screen under a popup never hears Back";

    guide->setPopup({});  // a popup that ignores Back still keeps it from the screen
    Director::shared().dispatchBackKey();
    EXPECT_EQ(controls->backs, 0);
    guide->clearPopup();
    Director::shared().dispatchBackKey();
    EXPECT_EQ(controls->backs, 1);
}

TEST_F(PopupTest, TheFocusNeverLeavesThePopupAndComesBackWhereItWas) {
    menuOn(scene, {button("a", {100, 220}), button("b", {300, 220}), button("c", {100, 100})});
    drawFrame();
    navigator.move(FocusDirection::Right);
    navigator.move(FocusDirection::Right);
    ASSERT_EQ(focused(), "b");

    // The screen's menu stays switched on: only the popup rule keeps the focus in.
    Node* panel = popup("question", {button("yes", {200, 160}), button("no", {300, 160})});
    EXPECT_EQ(focused(), "yes") << "the focus jumps into the popup";
    for (FocusDirection away : {FocusDirection::Up, FocusDirection::Down, FocusDirection::Left}) {
        navigator.move(away);
        EXPECT_EQ(focused(), "yes");
    }
    navigator.move(FocusDirection::Right);
    EXPECT_EQ(focused(), "no");
    navigator.press(true);
    navigator.press(false);
    EXPECT_EQ(clicked, std::vector<std::string>{"no"});

    panel->removeFromParent();
    EXPECT_EQ(focused(), "b") << "back where it was before the popup came";
}

TEST_F(PopupTest, ThePopupOnTopDimsWhatIsBehindIt) {
    LayerColor* screen = LayerColor::create({255, 255, 255, 255});
    scene->addChild(screen);
    Node* panel = Node::create();
    panel->addChild(LayerColor::create({0, 0, 255, 255}, 100, 100));
    scene->addChild(panel);
    drawFrame();
    EXPECT_TRUE(test::looksLike(colorAt({300, 200}), {255, 255, 255, 255}));

    panel->setPopup({});
    drawFrame();
    const Color4B behind = colorAt({300, 200});
    EXPECT_LT(behind.r, 140) << "the screen behind reads as out of play";
    EXPECT_TRUE(test::looksLike(colorAt({50, 50}), {0, 0, 255, 255})) << "the popup itself is not dimmed";

    panel->setPopup({{}, false});
    drawFrame();
    EXPECT_TRUE(test::looksLike(colorAt({300, 200}), {255, 255, 255, 255})) << "a popup may leave it lit";
}

}  // namespace
}  // namespace ink
