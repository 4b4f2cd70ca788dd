/*
 * Spends the coins on the upgrade screens by tapping and dragging, then leaves them for the next
 * screen. Each round buys at most one stat level and one skill, moving between the stat and the
 * skill screen, until a round buys nothing. A step that does not lead where it should stores its
 * message in problem_, and shop stops there. Popups are cleared after screen changes, since they
 * would stand before the buttons needed next.
 */
#include "platform/launch/UpgradeShopper.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

#include "engine/ui/Focusable.h"
#include "engine/ui/MenuItem.h"
#include "platform/launch/MenuFinger.h"
#include "screens/SkillUpgrade.h"
#include "screens/StageSelect.h"
#include "screens/UpgradeParts.h"
#include "screens/StatUpgrade.h"
#include "screens/UpgradeConfirmScene.h"
#include "screens/UpgradeParts.h"
#include "ui/VmTableView.h"
#include "ui/VmTableViewInnerLayer.h"

namespace {

// The longest wait, in frames, for a screen to appear; the limits below keep the loops finite if a
// screen never reacts.
constexpr int kScreenChangeFrames = 120;
constexpr int kGuidePages = 10;  // more than any guide has
constexpr int kMostRounds = 200;
constexpr int kMostDrags = 12;

// The -1 for an unknown name also serves describe, which tells stats from skill letters by it.
int statTag(const std::string& name) {
    for (const StatUpgrade::Stat& stat : StatUpgrade::kStats)
        if (name == stat.name) return stat.tag;
    return -1;
}

// Compares addresses without touching the old screen, which may already be gone when this is
// asked.
template <class Screen>
bool newScreen(const Screen* old) {
    const Screen* now = runningLayer<Screen>();
    return now && now != old;
}

std::string lettersOf(const Skill& skill) {
    std::string letters;
    for (const auto& node : skill) letters += upgrade::letterOf(node->getCommand());
    return letters;
}

// The list's window rectangle.
ink::Rect viewOf(const VmTableView& table) {
    // The table's position is in its parent's space, so the parent converts it; the result can be
    // compared with the world frames of the cells.
    const ink::Vec2 origin = table.getParent()->convertToWorldSpace(table.getPosition());
    return {origin, table.getInnerLayer()->getViewSize()};
}

}  // namespace

// Stats are gathered at the place of their first purchase, while each skill purchase keeps its own
// entry: stat s, skill AB, then s again gives "s+2 AB".
std::string describe(const std::vector<Purchase>& bought) {
    if (bought.empty()) return "nothing";
    std::vector<std::string> order;
    std::map<std::string, int> statLevels;
    for (const Purchase& purchase : bought) {
        const bool stat = statTag(purchase.what) >= 0;
        if (!stat) order.push_back(purchase.what);
        else if (statLevels[purchase.what]++ == 0) order.push_back(purchase.what);
    }
    std::string text;
    for (const std::string& what : order) {
        if (!text.empty()) text += ' ';
        text += what;
        if (const auto levels = statLevels.find(what); levels != statLevels.end()) {
            text += '+';
            text += std::to_string(levels->second);
        }
    }
    return text;
}

// Returns false so that a caller can record the problem and leave in one statement. A false from
// buyStats or buySkill alone may just mean nothing was bought; problem_ tells the two apart.
bool UpgradeShopper::fail(const std::string& where) {
    problem_ = where;
    return false;
}

bool UpgradeShopper::shop(std::vector<Purchase>& bought) {
    if (!finger_.until([] { return runningLayer<SkillUpgrade>() != nullptr; }, kScreenChangeFrames))
        return fail("the skill upgrade did not show after the win");
    clearPopups();
    if (!toStatScreen()) return false;
    for (int round = 0; round < kMostRounds; ++round) {
        bool boughtAny = buyStats(bought);
        if (!problem_.empty() || !toSkillScreen()) return false;
        // buySkill stands on the left so that it runs even when a stat was bought; the other way
        // round, || would skip it.
        boughtAny = buySkill(bought) || boughtAny;
        if (!problem_.empty()) return false;
        // Leaves from the skill screen, whereas running out of rounds ends on the stat screen;
        // exitToStageSelect copes with both.
        if (!boughtAny) break;
        if (!toStatScreen()) return false;
    }
    return exitToStageSelect();
}

void UpgradeShopper::clearPopups() {
    finger_.settle(2);
    // One popup is answered per pass, and the screen is looked up afresh because an answer may
    // change it. The loop ends early once nothing is left to answer or none of the three screens
    // is showing.
    for (int page = 0; page < kGuidePages; ++page) {
        ink::Node* screen = runningLayer<SkillUpgrade>();
        if (!screen) screen = runningLayer<StatUpgrade>();
        if (!screen) screen = runningLayer<UpgradeConfirmScene>();
        if (!screen) return;
        const int guideTag = dynamic_cast<SkillUpgrade*>(screen) ? SkillUpgrade::kGuideMenuTag : StatUpgrade::kGuideMenuTag;
        ink::Node* guide = dynamic_cast<UpgradeConfirmScene*>(screen) ? nullptr : screen->getChildByTag(guideTag);
        ink::MenuItem* answer = nullptr;
        // A guide's first child is taken as its button and goes before the texts below, which are
        // tried in order until one is found.
        if (guide && !guide->getChildren().empty()) answer = dynamic_cast<ink::MenuItem*>(guide->getChildren().front());
        for (const char* text : {"LATER", "CLOSE", "OK"})
            if (!answer) answer = findItemReading(screen, text);
        if (!answer) return;
        finger_.tap(*answer);
        finger_.settle(2);
    }
}

bool UpgradeShopper::toStatScreen() {
    SkillUpgrade* skills = runningLayer<SkillUpgrade>();
    if (!finger_.press([skills] { return skills ? findItem(skills, SkillUpgrade::kStatsTag) : nullptr; },
                       [] { return runningLayer<StatUpgrade>() != nullptr; }))
        return fail("the skill upgrade's Stats did not lead to the stat upgrade");
    clearPopups();
    return true;
}

bool UpgradeShopper::toSkillScreen() {
    StatUpgrade* stats = runningLayer<StatUpgrade>();
    if (!finger_.press([stats] { return stats ? findItem(stats, StatUpgrade::kSkillsTag) : nullptr; },
                       [] { return runningLayer<SkillUpgrade>() != nullptr; }))
        return fail("the stat upgrade's Skills did not lead to the skill upgrade");
    clearPopups();
    return true;
}

bool UpgradeShopper::exitToStageSelect() {
    // Remembered to recognize later whether a skill screen is another one than the screen being
    // left.
    ink::Node* leaving = runningLayer<SkillUpgrade>();
    if (!leaving) leaving = runningLayer<StatUpgrade>();
    const auto exitButton = [] {
        if (SkillUpgrade* skills = runningLayer<SkillUpgrade>()) return findItem(skills, SkillUpgrade::kExitTag);
        if (StatUpgrade* stats = runningLayer<StatUpgrade>()) return findItem(stats, StatUpgrade::kExitTag);
        // The cast gives this return the same type as the others; a bare nullptr would break the
        // deduction of the lambda's return type.
        return static_cast<ink::MenuItem*>(nullptr);
    };
    // After the first of two players the screens open again for the second.
    const auto left = [leaving] {
        const SkillUpgrade* next = runningLayer<SkillUpgrade>();
        return runningLayer<StageSelect>() != nullptr || (upgrade::playerServed() == 2 && next && next != leaving);
    };
    if (!finger_.press(exitButton, left))
        return fail("Exit on the upgrade screens did not lead back to the stage select");
    return true;
}

// As a thrifty player shops: the cheapest next level of any stat the coins pay for, one at a
// time, so that critical, special and rage rise beside the rest; false when none was bought.
bool UpgradeShopper::buyStats(std::vector<Purchase>& bought) {
    const char* cheapest = nullptr;
    int cheapestPrice = std::numeric_limits<int>::max();
    for (const StatUpgrade::Stat& stat : StatUpgrade::kStats) {
        const std::optional<int> price = priceOf(stat.name);
        if (!problem_.empty()) return false;
        // The strict comparison keeps the earlier stat on a tie: with prices 300, 200 and 200 the
        // second is bought.
        if (price && *price < cheapestPrice) cheapest = stat.name, cheapestPrice = *price;
    }
    return cheapest && buyStat(cheapest, bought);
}

// The price of the stat's next level, with its button chosen; none at its top or beyond the coins.
std::optional<int> UpgradeShopper::priceOf(const char* name) {
    // An empty result has two meanings: with problem_ set the screen misbehaved, without it the
    // stat is just not for sale now.
    StatUpgrade* screen = runningLayer<StatUpgrade>();
    ink::MenuItem* button = screen ? screen->statButton(statTag(name)) : nullptr;
    if (!button) {
        fail(std::string("the stat upgrade shows no ") + name + " button");
        return std::nullopt;
    }
    // The cost and the Buy button belong to the selected stat, so the tap must come first and be
    // seen to have worked.
    finger_.tap(*button);
    if (screen->getSelectedItem() != button) {
        fail(std::string("the ") + name + " button did not take the tap");
        return std::nullopt;
    }
    if (!screen->getUpgradeButton()->isEnabled()) return std::nullopt;
    const int price = screen->getUpgradeCost();
    if (screen->getHero()->getCoins() < price) return std::nullopt;
    return price;
}

// The stat's button, then Buy.
bool UpgradeShopper::buyStat(const char* name, std::vector<Purchase>& bought) {
    // Asked again although buyStats knows the price, because looking at the other stats has moved
    // the selection; this call brings it back to the stat to buy.
    const std::optional<int> price = priceOf(name);
    if (!price) return false;
    StatUpgrade* screen = runningLayer<StatUpgrade>();
    finger_.tap(*screen->getUpgradeButton());
    // A purchase shows itself by a new stat screen in place of the old one, so pointers into the
    // old screen must not be used after this.
    if (!finger_.until([screen] { return newScreen(screen); }, kScreenChangeFrames))
        return fail(std::string("Buy did not raise ") + name);
    bought.push_back({name, *price});
    return true;
}

// The cheapest skill the list marks as ready to rise: brought into view with drags, chosen,
// then upgraded and confirmed.
bool UpgradeShopper::buySkill(std::vector<Purchase>& bought) {
    SkillUpgrade* screen = runningLayer<SkillUpgrade>();
    if (!screen) return fail("the skill upgrade is not showing");
    SkillTableBtn* cheapest = nullptr;
    int cheapestCost = std::numeric_limits<int>::max();
    for (const auto& cell : screen->getTableView()->getInnerLayer()->getCells()) {
        auto* button = dynamic_cast<SkillTableBtn*>(cell.get());
        // Cells without the upgrade mark are not ready to rise and are passed over.
        if (!button || !button->getChildByTag(SkillUpgrade::kUpgradeMarkTag)) continue;
        const int cost = screen->getComboDetail(button->getLeaf()).cost;
        if (cost < cheapestCost) {
            cheapest = button;
            cheapestCost = cost;
        }
    }
    if (!cheapest) return false;

    const ink::Rect view = viewOf(*screen->getTableView());
    for (int drag = 0; drag < kMostDrags; ++drag) {
        // Measured again on every pass, since the last drag has moved the list.
        const ink::Rect cell = ink::worldFrameOf(*cheapest);
        float dy = 0;  // upward brings lower rows into view
        // The extra 2 brings the cell just inside the edge. In a view from 100 to 400, a cell
        // starting at 40 needs 100 - 40 + 2 = 62 upward; one ending at 450 needs 400 - 450 - 2 =
        // -52.
        if (cell.getMinY() < view.getMinY()) dy = view.getMinY() - cell.getMinY() + 2;
        else if (cell.getMaxY() > view.getMaxY()) dy = view.getMaxY() - cell.getMaxY() - 2;
        if (dy == 0) break;
        // A far cell takes several drags, each at most 0.8 of the view's height.
        dy = std::clamp(dy, -view.size.height * 0.8f, view.size.height * 0.8f);
        // The drag is centred on the view, so both ends stay inside it: with the middle at 250 and
        // dy 62 it runs from 219 to 281.
        const ink::Vec2 from{view.getMidX(), view.getMidY() - dy / 2};
        finger_.drag(from, {from.x, from.y + dy});
    }
    // Taken now, while the cell's screen is still showing; the messages and the purchase record
    // need it after the screen has changed.
    const std::string letters = lettersOf(cheapest->getSkill());
    finger_.tap(*cheapest);
    // Also catches a cell that the drags did not bring into view, as the tap then selects
    // something else or nothing.
    if (screen->getSelectedCell() != cheapest || !screen->getUpgradeButton()->isEnabled())
        return fail("the skill " + letters + " did not take the tap");
    if (!finger_.press([screen] { return screen->getUpgradeButton(); },
                       [] { return runningLayer<UpgradeConfirmScene>() != nullptr; }))
        return fail("Upgrade did not lead to the confirmation of " + letters);

    UpgradeConfirmScene* confirm = runningLayer<UpgradeConfirmScene>();
    // Read before the tap, because a successful purchase leaves this scene.
    const int price = confirm->getUpgradeCost();
    finger_.tap(*findItem(confirm, UpgradeConfirmScene::kUpgradeTag));
    // The return of the skill screen is the sign that the purchase went through.
    if (finger_.until([] { return runningLayer<SkillUpgrade>() != nullptr; }, kScreenChangeFrames)) {
        bought.push_back({letters, price});
        clearPopups();
        return true;
    }
    // A warning: the coins or the stars fall short after all.
    clearPopups();
    // Cancel leads back to the skill screen, where shop expects to be. Returning false without a
    // problem then counts as no skill bought, and the shopping can go on or end normally.
    if (!finger_.press([confirm] { return findItem(confirm, UpgradeConfirmScene::kCancelTag); },
                       [] { return runningLayer<SkillUpgrade>() != nullptr; }))
        return fail("the confirmation of " + letters + " could not be left");
    clearPopups();
    return false;
}
