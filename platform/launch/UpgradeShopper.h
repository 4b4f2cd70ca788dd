#pragma once
// How the autoplayer spends its coins between stages, on the upgrade screens a win leads to,
// with taps on their buttons as a player makes them: the guide pages tapped through, a rating
// request answered LATER, then rounds of the cheapest stat level the coins pay for (any of the
// six) and the cheapest skill the screen marks as affordable with the stars it has, until a
// round buys nothing; then out to the stage select.
// It never writes to the save slot: the screens do, as they do for a player.

#include <optional>
#include <string>
#include <vector>

class MenuFinger;

struct Purchase {
    std::string what;  // "hp", "power", "defense", or a skill by its letters ("PPK")
    int price = 0;     // as the screen asked for it
};

// "hp+2 power+1 PPK", in the order first bought; "nothing" for none.
std::string describe(const std::vector<Purchase>& bought);

class UpgradeShopper {
public:
    explicit UpgradeShopper(MenuFinger& finger) : finger_(finger) {}

    // From the skill upgrade screen over the stage select to the stage select (or, after the
    // first of two players, to the second's turn); false, with `problem` saying where, when a
    // screen did not follow a tap.
    bool shop(std::vector<Purchase>& bought);
    const std::string& problem() const { return problem_; }

private:
    bool buyStats(std::vector<Purchase>& bought);
    std::optional<int> priceOf(const char* name);
    bool buyStat(const char* name, std::vector<Purchase>& bought);
    bool buySkill(std::vector<Purchase>& bought);
    bool toStatScreen();
    bool toSkillScreen();
    bool exitToStageSelect();
    // Guide pages, a rating request, a reward or a warning in the way of the running screen.
    void clearPopups();
    bool fail(const std::string& where);

    MenuFinger& finger_;
    std::string problem_;
};
