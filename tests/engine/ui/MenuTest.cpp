/*
 * Drives menus with touches sent to the director's dispatcher and checks item state, drawn colours
 * and callbacks. A touch that begins on an item selects it, moving off deselects it, and lifting
 * on it runs its callback with the item as sender. Each image state has a colour of its own, so
 * one pixel at an item's centre tells which picture is showing. Callbacks append to a shared list,
 * whose order and length show what was activated.
 */
#include "engine/ui/Menu.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/HeadlessStage.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/UiTestSupport.h"

namespace ink {
namespace {

using test::tap;
using test::touch;

// A layer under the menu that counts the touches reaching it.
class CountingLayer : public Layer {
public:
    static CountingLayer* create() { return createAutoreleased<CountingLayer>(); }
    // Adds the number of touches in the set, not the number of calls.
    void touchesBegan(const TouchSet& touches) override { began += static_cast<int>(touches.size()); }
    int began = 0;
};

class MenuTest : public test::HeadlessStage {
protected:
    // The 40 pixel pictures measure 20 points, so an item reaches 10 points from its centre and
    // kAway is far outside it.
    static constexpr Vec2 kItemAt{100, 100};  // items are 20 x 20 points
    static constexpr Vec2 kAway{300, 250};

    MenuTest() {
        test::writePng(resources / "normal.png", 40, 40, test::solid(test::kRed));
        test::writePng(resources / "selected.png", 40, 40, test::solid(test::kGreen));
        test::writePng(resources / "disabled.png", 40, 40, test::solid(test::kBlue));
        std::filesystem::create_directories(resources.path() / "fonts");
        // The label item below names a font that is not installed here, so it needs this fallback
        // to have any text to show.
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
                                   resources / "fonts/fallback.ttf");
    }

    // The senders are kept as plain pointers, used only to compare identity, and are not retained.
    MenuItem::Callback record() {
        return [this](Ref* sender) { clicks.push_back(sender); };
    }

    // An empty name for the disabled picture makes an item without one.
    MenuItemImage* imageItem(Vec2 at = kItemAt, const std::string& disabled = "disabled.png") {
        MenuItemImage* item = MenuItemImage::create("normal.png", "selected.png", disabled, record());
        item->setPosition(at);
        return item;
    }

    // Placing the menu at the origin makes item positions equal to the design points used for
    // touches. It is added at z order 1, above a layer that a test puts at 0. A frame is drawn so
    // that colours can be read straight away.
    Menu* show(const std::vector<MenuItem*>& items) {
        Menu* menu = Menu::create(items);
        menu->setPosition(0, 0);
        scene->addChild(menu, 1);
        drawFrame();
        return menu;
    }

    test::UiResources resources;
    std::vector<Ref*> clicks;
};

TEST_F(MenuTest, ImageItemLooksSelectedWhileHeldAndCallsBackWithItselfOnRelease) {
    MenuItemImage* item = imageItem();
    show({item});
    EXPECT_TRUE(test::looksLike(colorAt(kItemAt), test::kRed));

    touch(TouchPhase::Began, kItemAt);
    drawFrame();
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(test::looksLike(colorAt(kItemAt), test::kGreen));
    EXPECT_TRUE(clicks.empty());

    // Lifting 5 points from the centre on both axes is still within the item's 10 point reach, so
    // it counts as a release on it.
    touch(TouchPhase::Ended, kItemAt + Vec2(5, 5));
    drawFrame();
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(test::looksLike(colorAt(kItemAt), test::kRed));
    EXPECT_EQ(clicks, std::vector<Ref*>{item});
}

TEST_F(MenuTest, CallsBackWithTheItemThatWasTapped) {
    MenuItemImage* left = imageItem({100, 100});
    MenuItemImage* right = imageItem({200, 100});
    show({left, right});
    // Tapped in the opposite order to the items in the menu, so a callback that followed menu
    // order would be noticed.
    tap({200, 100});
    tap({100, 100});
    EXPECT_EQ(clicks, (std::vector<Ref*>{right, left}));
}

TEST_F(MenuTest, DisabledItemShowsItsDisabledImageAndIgnoresTouches) {
    MenuItemImage* item = imageItem();
    MenuItemImage* plain = imageItem({200, 100}, "");
    show({item, plain});
    item->setEnabled(false);
    plain->setEnabled(false);
    drawFrame();
    EXPECT_TRUE(test::looksLike(colorAt(kItemAt), test::kBlue));
    EXPECT_TRUE(test::looksLike(colorAt({200, 100}), test::kRed));  // no disabled picture: the normal one
    tap(kItemAt);
    tap({200, 100});
    EXPECT_TRUE(clicks.empty());

    item->setEnabled(true);
    drawFrame();
    EXPECT_TRUE(test::looksLike(colorAt(kItemAt), test::kRed));
    tap(kItemAt);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(MenuTest, ATouchThatSlidesOffDoesNotActivate) {
    MenuItemImage* item = imageItem();
    show({item});
    touch(TouchPhase::Began, kItemAt);
    touch(TouchPhase::Moved, kAway);
    // Deselection comes with the move itself, before the finger lifts.
    EXPECT_FALSE(item->isSelected());
    touch(TouchPhase::Ended, kAway);
    EXPECT_TRUE(clicks.empty());

    // Sliding back on before lifting counts again.
    touch(TouchPhase::Began, kItemAt);
    touch(TouchPhase::Moved, kAway);
    touch(TouchPhase::Moved, kItemAt);
    EXPECT_TRUE(item->isSelected());
    touch(TouchPhase::Ended, kItemAt);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(MenuTest, TouchesSwitchedOffOrMenuDisabledActivateNothing) {
    Menu* menu = show({imageItem()});
    // The two switches are tested one at a time: first touches off with the menu enabled, then
    // touches on with the menu disabled. The last tap shows that neither leaves a lasting effect.
    menu->setTouchEnabled(false);
    tap(kItemAt);
    menu->setTouchEnabled(true);
    menu->setEnabled(false);
    tap(kItemAt);
    EXPECT_TRUE(clicks.empty());
    menu->setEnabled(true);
    tap(kItemAt);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(MenuTest, SwitchingTouchesOffWhileAFingerIsDownDoesNotLockTheMenu) {
    MenuItemImage* item = imageItem();
    Menu* menu = show({item});
    touch(TouchPhase::Began, kItemAt);
    menu->setTouchEnabled(false);
    // The lift comes while touches are off and activates nothing. The tap further down shows that
    // the interrupted touch is not still held as current, which would block new ones.
    touch(TouchPhase::Ended, kItemAt);
    menu->setTouchEnabled(true);
    EXPECT_TRUE(clicks.empty());
    tap(kItemAt);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, ClaimsOnlyTouchesOnItsItemsAndKeepsThemFromLayersBelow) {
    CountingLayer* below = CountingLayer::create();
    below->setTouchEnabled(true);
    // Added at z order 0, below the menu, so it sees just the touches the menu leaves unclaimed.
    scene->addChild(below, 0);
    Menu* menu = show({imageItem()});
    tap(kItemAt);
    EXPECT_EQ(below->began, 0);
    tap(kAway);
    EXPECT_EQ(below->began, 1);

    // A hidden menu, or one in a hidden parent, takes nothing.
    menu->setVisible(false);
    // The same point that the menu claimed before now reaches the layer, and the click count stays
    // at 1 from the first tap.
    tap(kItemAt);
    EXPECT_EQ(below->began, 2);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(MenuTest, LabelItemGrowsWhileHeldAndGreysOutWhenDisabled) {
    LabelTTF* label = LabelTTF::create("RESUME", "Futura-CondensedExtraBold", 20);
    label->setColor({255, 255, 0});
    MenuItemLabel* item = MenuItemLabel::create(label, record());
    item->setPosition(240, 160);
    show({item});
    EXPECT_EQ(item->getContentSize(), label->getContentSize());

    touch(TouchPhase::Began, {240, 160});
    // The zoom is animated, so frames have to pass before the full scale is reached; twelve are
    // enough.
    for (int i = 0; i < 12; ++i) drawFrame();
    EXPECT_FLOAT_EQ(item->getScale(), MenuItemLabel::kSelectedZoom);
    touch(TouchPhase::Ended, {240, 160});
    // No frame is drawn after the lift: activation puts the scale back to 1 at once.
    EXPECT_FLOAT_EQ(item->getScale(), 1);
    EXPECT_EQ(clicks, std::vector<Ref*>{item});

    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), MenuItemLabel::kDefaultDisabledColor);
    tap({240, 160});
    EXPECT_EQ(clicks.size(), 1u);
    item->setEnabled(true);
    // Enabling restores the colour the label had before it was disabled, not a default one.
    EXPECT_EQ(label->getColor(), (Color3B{255, 255, 0}));

    // Sliding off shrinks it back.
    touch(TouchPhase::Began, {240, 160});
    for (int i = 0; i < 3; ++i) drawFrame();
    touch(TouchPhase::Moved, kAway);
    // Here the way back takes frames too, unlike the reset on activation.
    for (int i = 0; i < 12; ++i) drawFrame();
    EXPECT_FLOAT_EQ(item->getScale(), 1);
    touch(TouchPhase::Ended, kAway);

    const float width = item->getContentSize().width;
    // The item's content size follows its label, so longer text also widens the area it covers.
    item->setString("RESUME GAME");
    EXPECT_GT(item->getContentSize().width, width);
}

TEST_F(MenuTest, ACallbackMayRemoveItsOwnMenu) {
    Menu* menu = nullptr;
    // The menu does not exist yet when this callback is made. It is captured by reference and
    // assigned by show() before the tap, so the callback sees the real pointer.
    MenuItemImage* item = MenuItemImage::create("normal.png", "selected.png", [&](Ref* sender) {
        clicks.push_back(sender);
        menu->removeFromParent();
    });
    item->setPosition(kItemAt);
    menu = show({item});
    tap(kItemAt);
    drawFrame();
    // The menu left the scene during the first tap, so this one finds nothing and the count stays
    // at 1.
    tap(kItemAt);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(MenuTest, AlignsItemsAroundItsOriginWithPadding) {
    MenuItemImage* small = imageItem();
    MenuItemImage* large = imageItem();
    large->setScale(1.5f);  // 30 x 30
    Menu* menu = Menu::create({small, large});

    // The stack is centred on the origin and runs down from y = 30. The small item fills 30 to 10,
    // centre 20; after a gap of 10 the large one fills 0 to -30, centre -15.
    menu->alignItemsVertically(10);  // 20 + 10 + 30 = 60 tall
    EXPECT_EQ(small->getPosition(), Vec2(0, 20));
    EXPECT_EQ(large->getPosition(), Vec2(0, -15));

    // Alignment must allow for the anchor. The row starts at x = -27.5 and the large item's left
    // edge falls at -27.5 + 20 + 5 = -2.5. With a lower left anchor that edge is its position, and
    // y = -15 centres its 30 points.
    large->setAnchorPoint({0, 0});
    menu->alignItemsHorizontally();  // 20 + 5 + 30 = 55 wide
    EXPECT_EQ(small->getPosition(), Vec2(-17.5f, 0));
    EXPECT_EQ(large->getPosition(), Vec2(-2.5f, -15));
}

}  // namespace
}  // namespace ink
