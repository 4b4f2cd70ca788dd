// Purchases survive the process: a player buys on the desktop host's data folder, the game
// quits, and a new process finds exactly what was bought.
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "UpgradeScreens.h"
#include "engine/io/IoTestHelpers.h"
#include "platform/host/DesktopHost.h"

namespace {

DesktopHostSettings quietSettings() {
    DesktopHostSettings settings;
    settings.urlOpener = "";
    return settings;
}

class UpgradePersistenceTest : public UpgradeScreens {
protected:
    // Runs `launch` in a process of its own; what it reports ("" when all went as expected).
    static std::string inOwnProcess(const std::function<std::string()>& launch) {
        int channel[2];
        if (::pipe(channel) != 0) return "no pipe";
        const pid_t child = ::fork();
        if (child < 0) return "no fork";
        if (child == 0) {
            ::close(channel[0]);
            const std::string report = launch();
            [[maybe_unused]] const auto written = ::write(channel[1], report.data(), report.size());
            ::close(channel[1]);
            ::_exit(0);
        }
        ::close(channel[1]);
        std::string report;
        char buffer[256];
        for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, std::size_t(got));
        ::close(channel[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the launch crashed: " + report;
        return report;
    }

    // The game on the data folder, as the desktop game starts it, into the skill upgrade.
    std::string launchOn(DesktopHost& desktop) {
        HostBridge::install(&desktop);
        DataManager::sharedManager()->startUp();
        if (!open([] { return SkillUpgrade::scene(); })) return "the game did not start";
        return "";
    }

    // Taps through whatever guide pages cover the running screen.
    template <class Screen>
    void passGuide(int guideMenuTag) {
        for (int page = 0; page < 6 && screen<Screen>() && screen<Screen>()->getChildByTag(guideMenuTag); ++page)
            tapAt({100, 100});
    }
};

TEST_P(UpgradePersistenceTest, AStatAndASkillBoughtAreThereAtTheNextLaunch) {
    const ink::test::TempFolder folder;
    constexpr int kCoins = 100000;
    constexpr int kStars = 30;
    {
        // The coins and stars a player brings to the screens.
        DesktopHost desktop(folder.path(), quietSettings());
        HostBridge::install(&desktop);
        DataManager::sharedManager()->startUp();
        prepare({.coins = kCoins, .stars = kStars, .guidesSeen = false});
        HostBridge::install(nullptr);
    }
    DataManager* data = DataManager::sharedManager();
    data->prepareCharacterData(0);
    const int hpPrice = data->getCostPerLevel(data->activeData->hpLevel + 1, "hp");

    int skillPrice = 0;
    const std::string first = inOwnProcess([&]() -> std::string {
        DesktopHost desktop(folder.path(), quietSettings());
        if (std::string problem = launchOn(desktop); !problem.empty()) return problem;
        passGuide<SkillUpgrade>(SkillUpgrade::kGuideMenuTag);
        tapNode(findTagged(screen<SkillUpgrade>(), SkillUpgrade::kStatsTag));
        if (!screen<StatUpgrade>()) return "no stat screen";
        passGuide<StatUpgrade>(StatUpgrade::kGuideMenuTag);
        tapNode(screen<StatUpgrade>()->statButton(16));
        tapNode(screen<StatUpgrade>()->getUpgradeButton());
        tapNode(findTagged(screen<StatUpgrade>(), StatUpgrade::kSkillsTag));
        SkillUpgrade* skills = screen<SkillUpgrade>();
        if (!skills) return "no skill screen";
        SkillTableBtn* cell = cellFor(skills, "PK");
        if (!cell) return "no \"PK\" skill";
        tapCell(cell);
        tapNode(skills->getUpgradeButton());
        UpgradeConfirmScene* confirm = screen<UpgradeConfirmScene>();
        if (!confirm) return "no confirmation";
        tapNode(findTagged(confirm, UpgradeConfirmScene::kUpgradeTag));
        if (!screen<SkillUpgrade>()) return "the purchase did not end on the skill screen";
        ink::Director::shared().reset();  // quit
        return "";
    });
    ASSERT_EQ(first, "");

    // The next launch, in this process, reads the folder afresh.
    DesktopHost desktop(folder.path(), quietSettings());
    ASSERT_EQ(launchOn(desktop), "");
    SkillUpgrade* skills = screen<SkillUpgrade>();
    ASSERT_NE(skills, nullptr);
    EXPECT_EQ(skills->getChildByTag(SkillUpgrade::kGuideMenuTag), nullptr) << "the guide was seen";
    SkillTableBtn* cell = cellFor(skills, "PK");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getLeaf()->getCurrentLevel(), 2);
    EXPECT_EQ(labelText(cell), "Level : 2/" + std::to_string(cell->getLeaf()->getActions().size()));
    // What the "PK" purchase cost: its chain's prices one level below what is stored now.
    for (const ComboDefinition* node = cell->getLeaf(); node->getParent(); node = node->getParent())
        skillPrice += node->getActions()[std::size_t(node->getCurrentLevel() - 1)]->cost;
    EXPECT_EQ(skills->getHero()->getCoins(), kCoins - hpPrice - skillPrice);

    tapNode(findTagged(skills, SkillUpgrade::kStatsTag));
    StatUpgrade* stats = screen<StatUpgrade>();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(textsUnder(stats->statButton(16)).back(),
              "2/" + std::to_string(DataManager::sharedManager()->getMaxLevelForKey("hp")));
    EXPECT_EQ(stats->getCoinsLabel()->getString(), std::to_string(kCoins - hpPrice - skillPrice));
    EXPECT_EQ(stats->getChildByTag(StatUpgrade::kGuideMenuTag), nullptr);
    ink::Director::shared().reset();
    HostBridge::install(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Desktop, UpgradePersistenceTest, ::testing::Values(480.0f));

}  // namespace
