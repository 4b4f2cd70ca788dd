/*
 * Steers a FocusNavigator with direction and press keys over menus, a slider and a custom
 * focusable, and checks which node holds the focus, what gets clicked and where the mark is drawn.
 * Buttons made by the fixture enter their names in a map, which turns the focused node back into a
 * name, and their callbacks note each click. A press travels as a touch through the dispatcher, so
 * a click proves the whole way from key to button. The first direction key only shows the mark,
 * which is why the tests spend one move before they walk.
 */
#include "engine/ui/FocusNavigator.h"

#include <gtest/gtest.h>

#include "engine/render/HeadlessStage.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTestSupport.h"

namespace ink {
namespace {

using Dir = FocusDirection;

// A custom focusable: a carousel-like node that keeps Left and Right for itself.
class Wheel : public Node, public Focusable {
public:
    static Wheel* create() { return createAutoreleased<Wheel>(); }
    bool canTakeFocus() const override { return true; }
    // An empty frame means the node shows its whole box, so a test sets the frame only when the
    // two differ.
    Rect focusFrame() const override { return frame.size.width > 0 ? frame : worldFrameOf(*this); }
    // True tells the navigator that the key is used up and the focus stays; false lets it move on
    // to a neighbour.
    bool steerFocus(Dir direction) override {
        if (direction == Dir::Up || direction == Dir::Down) return false;
        turns += direction == Dir::Right ? 1 : -1;
        return true;
    }
    void focusGained() override { ++gained; }
    int turns = 0, gained = 0;
    Rect frame;  // what it shows, when not its whole box
};

class FocusNavigatorTest : public test::HeadlessStage {
protected:
    FocusNavigatorTest() {
        // 80 x 40 pixels make a button of 40 x 20 points, the size the position sums below rely
        // on.
        test::writePng(resources / "button.png", 80, 40, test::solid(test::kRed));
        test::writePng(resources / "pressed.png", 80, 40, test::solid(test::kGreen));
    }

    MenuItemImage* button(const char* name, Vec2 at) {
        // The callback keeps the bare name pointer until the click, so pass string literals or
        // text that lives as long as the item.
        MenuItemImage* item =
            MenuItemImage::create("button.png", "pressed.png", [this, name](Ref*) { clicked.push_back(name); });
        item->setPosition(at);
        // Keyed by address and not owning: an entry stays in the map when its item leaves the
        // scene.
        names[item] = name;
        return item;
    }

    Menu* menuOf(const std::vector<MenuItem*>& items, int z = 1) {
        Menu* menu = Menu::create(items);
        // With the menu at the origin, the items' positions are scene positions.
        menu->setPosition(0, 0);
        scene->addChild(menu, z);
        return menu;
    }

    // A two-by-two grid: a b on top, c d below.
    Menu* grid() {
        return menuOf({button("a", {100, 220}), button("b", {300, 220}), button("c", {100, 100}),
                       button("d", {300, 100})});
    }

    std::string focused() {
        Node* node = navigator.getFocused();
        // Looks the node up with count first, because indexing the map with an unknown node would
        // add an empty name. "other" stands for a focused node that button() did not make.
        return node && names.count(node) ? names[node] : node ? "other" : "none";
    }

    void tapFocused() {
        navigator.press(true);
        navigator.press(false);
    }

    test::UiResources resources;
    FocusNavigator navigator;
    std::map<Node*, std::string> names;
    std::vector<std::string> clicked;
};

TEST_F(FocusNavigatorTest, FirstKeyShowsTheMarkThenArrowsWalkTheGrid) {
    grid();
    drawFrame();
    EXPECT_EQ(focused(), "none") << "no mark before a focus key";
    navigator.move(Dir::Down);
    EXPECT_EQ(focused(), "a") << "the first key only shows the focus, on the menu's first item";
    // The second Left and the second Up find nothing further that way and leave the focus where it
    // is; it does not wrap round.
    const std::pair<Dir, const char*> walk[] = {{Dir::Right, "b"}, {Dir::Down, "d"}, {Dir::Left, "c"},
                                                {Dir::Left, "c"}, {Dir::Up, "a"},   {Dir::Up, "a"}};
    for (const auto& [direction, expected] : walk) {
        navigator.move(direction);
        EXPECT_EQ(focused(), expected);
    }
}

TEST_F(FocusNavigatorTest, PressTapsTheFocusedCentreThroughTheDispatcher) {
    grid();
    drawFrame();
    navigator.move(Dir::Right);  // shows the mark on a
    navigator.move(Dir::Right);
    navigator.press(true);
    EXPECT_TRUE(clicked.empty()) << "a button fires when the key comes up, as when a finger lifts";
    navigator.press(true);  // the key repeats while held
    navigator.press(false);
    EXPECT_EQ(clicked, std::vector<std::string>{"b"});
    // A touch still live here would mean that the repeated press began a second one, or that the
    // release did not end the first.
    EXPECT_EQ(Director::shared().getTouchDispatcher().liveTouchCount(), 0u);
}

TEST_F(FocusNavigatorTest, APanelOverSwitchedOffMenusTakesTheFocusAndGivesItBack) {
    Menu* screen = grid();
    drawFrame();
    navigator.move(Dir::Right);
    navigator.move(Dir::Right);
    ASSERT_EQ(focused(), "b");

    // Switched off before the panel comes, so that the panel's items are the only ones left to
    // reach.
    screen->setTouchEnabled(false);
    MenuItem* no = button("no", {290, 160});
    Menu* panel = menuOf({button("yes", {200, 160}), no}, 1000);
    panel->setDefaultFocus(no);
    EXPECT_EQ(focused(), "no") << "the focus moves to the newest panel's default at once";
    navigator.move(Dir::Down);
    EXPECT_EQ(focused(), "no") << "nothing of the switched-off menu behind can be reached";
    // "yes" lies at 200, left of "no" at 290.
    navigator.move(Dir::Left);
    tapFocused();
    EXPECT_EQ(clicked, std::vector<std::string>{"yes"});

    // The panel goes before the screen is switched on again, and no key is sent in between: the
    // return to b must come from the navigator's memory of the earlier focus.
    panel->removeFromParent();
    screen->setTouchEnabled(true);
    EXPECT_EQ(focused(), "b") << "back where it was before the panel came";
}

TEST_F(FocusNavigatorTest, AMenuThatNamesItsDefaultWinsOverButtonsDrawnAfterIt) {
    // As a stage's end panel under the stage's pause button.
    MenuItem* next = button("next", {300, 40});
    // This menu lies lower, at 0 against 1, and is added first, so only its named default can win
    // against the pause button.
    menuOf({button("exit", {100, 40}), next}, 0)->setDefaultFocus(next);
    menuOf({button("pause", {440, 300})}, 1);
    drawFrame();
    navigator.move(Dir::Down);
    EXPECT_EQ(focused(), "next");
}

TEST_F(FocusNavigatorTest, DisabledAndHiddenItemsAreSkipped) {
    Menu* menu = grid();
    // Children stand in the order grid() passes them: 1 is b and 3 is d. The cast is there because
    // enabling belongs to menu items, while any node can be hidden.
    static_cast<MenuItem*>(menu->getChildren()[1])->setEnabled(false);  // b
    menu->getChildren()[3]->setVisible(false);                          // d
    drawFrame();
    navigator.move(Dir::Right);
    // Both b and d are out, so nothing to the right of a can take the focus.
    navigator.move(Dir::Right);
    EXPECT_EQ(focused(), "a");
    navigator.move(Dir::Down);
    EXPECT_EQ(focused(), "c");
    navigator.move(Dir::Right);
    EXPECT_EQ(focused(), "c");
}

TEST_F(FocusNavigatorTest, SlidersAndCustomFocusablesSteerLeftAndRightThemselves) {
    test::writePng(resources / "track.png", 100, 10, test::solid(test::kBlue));
    Slider* slider = Slider::create("track.png", "track.png", "button.png");
    slider->setPosition(240, 220);
    int reported = 0;
    slider->setCallback([&](Ref*) { ++reported; });
    scene->addChild(slider);
    Wheel* wheel = Wheel::create();
    wheel->setContentSize({100, 60});
    wheel->setPosition(190, 60);
    scene->addChild(wheel);
    drawFrame();

    navigator.move(Dir::Up);  // shows the mark on the first focusable of the newest group
    ASSERT_EQ(navigator.getFocused(), slider);
    // Three steps of a tenth each; the sum is compared with a tolerance because tenths are not
    // exact in floating point.
    for (int i = 0; i < 3; ++i) navigator.move(Dir::Right);
    EXPECT_NEAR(slider->getValue(), 0.3f, 1e-6f);
    for (int i = 0; i < 5; ++i) navigator.move(Dir::Left);
    EXPECT_EQ(slider->getValue(), 0.0f) << "clamped at the end";
    // Three changes up and three down make 6; the last two of the five Lefts meet the stop at 0
    // and report nothing.
    EXPECT_EQ(reported, 6) << "each change reported as a finger's; none at the stop";

    navigator.move(Dir::Down);
    EXPECT_EQ(navigator.getFocused(), wheel);
    EXPECT_EQ(wheel->gained, 1);
    navigator.move(Dir::Right);
    navigator.move(Dir::Right);
    navigator.move(Dir::Left);
    // Two turns right and one left: 1 + 1 - 1.
    EXPECT_EQ(wheel->turns, 1);
    navigator.move(Dir::Up);
    EXPECT_EQ(navigator.getFocused(), slider) << "up and down still move the focus";
}

TEST_F(FocusNavigatorTest, TheMarkOutlinesTheFocusUntilAFingerIsUsed) {
    grid();
    drawFrame();
    // The button's left edge is at 100 - 20 = 80, so this samples at 76, outside the button but
    // within the mark's line.
    const Vec2 justOutsideA{100 - 20 - 4, 220};  // a is 40 points wide at 100
    const Color4B before = colorAt(justOutsideA);
    navigator.move(Dir::Down);
    drawFrame();
    EXPECT_FALSE(test::near(colorAt(justOutsideA), before)) << "the mark shows around the focused button";
    // Using a finger takes away the focus along with the mark, so focused() gives "none" below.
    navigator.pointerUsed();
    drawFrame();
    EXPECT_TRUE(test::looksLike(colorAt(justOutsideA), before));
    EXPECT_EQ(focused(), "none");
}

TEST_F(FocusNavigatorTest, TheMarkAndThePressGoWhereTheFocusableSaysItShows) {
    // A screen-wide carousel that shows its centred item in the middle.
    Wheel* wheel = Wheel::create();
    wheel->setContentSize({480, 320});
    // Spans 200 to 280 and 100 to 140, so its centre is (240, 120), right where the button sits.
    // The middle of the whole box would miss that button, which is only 20 points high.
    wheel->frame = Rect(200, 100, 80, 40);
    scene->addChild(wheel);
    MenuItemImage* under = button("under", {240, 120});
    menuOf({under});
    // Only the wheel can take the focus here.
    under->setVisible(false);
    drawFrame();
    // Taken before the first key, as the unmarked colour to compare with.
    const Color4B outside = colorAt({200 - 4, 120});
    navigator.move(Dir::Down);
    drawFrame();
    // The line runs a few points left of the shown frame's edge.
    bool marked = false;
    // Scans from 191 up to 199.5 in half points, one pixel at a time, so the test does not depend
    // on the line's exact distance or width.
    for (float x = 200 - 9; x < 200; x += 0.5f) marked = marked || !test::near(colorAt({x, 120}), outside);
    EXPECT_TRUE(marked) << "the mark stands around the shown frame";
    // Shown again only now that the wheel has the focus; the tap needs a button there to land on.
    under->setVisible(true);
    navigator.press(true);
    navigator.press(false);
    EXPECT_EQ(clicked, std::vector<std::string>{"under"}) << "the press lands on the shown frame's centre";
}

}  // namespace
}  // namespace ink
