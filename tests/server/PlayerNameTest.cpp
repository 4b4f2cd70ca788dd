// Names on the boards and the tokens that own them.

#include <gtest/gtest.h>

#include "platform/host/PlayerName.h"

// The lengths lie on both sides of the limit: "sixteen chars 16" has exactly 16 characters,
// "seventeen chars 1" has 17. The two UTF-8 bytes in the fifth refused name show that only ASCII
// letters pass.
TEST(PlayerName, OnlyShortNamesOfLettersDigitsSpacesDashesAndUnderscores) {
    for (const char* fine : {"A", "Ann", "Bo-b_2 x", "sixteen chars 16", "0"}) EXPECT_EQ(nameProblem(fine), "") << fine;
    const struct {
        const char* name;
        const char* problem;
    } refused[] = {
        {"", "a name is needed"},
        {"seventeen chars 1", "a name has at most 16 characters"},
        {"<b>", "a name has only letters, digits, spaces, '-' and '_'"},
        {"Ann'--", "a name has only letters, digits, spaces, '-' and '_'"},
        {"J\xc3\xb6rg", "a name has only letters, digits, spaces, '-' and '_'"},
        {"tab\there", "a name has only letters, digits, spaces, '-' and '_'"},
        {" Ann", "a name does not begin or end with a space"},
        {"Ann ", "a name does not begin or end with a space"},
    };
    // Messages are compared whole, so a change of wording in nameProblem must be made here too.
    for (const auto& bad : refused) EXPECT_EQ(nameProblem(bad.name), bad.problem) << bad.name;
}

// Both ends of the range are tried: 32 and 64 digits pass, 31 and 65 do not. Capital letters are
// refused, which is why the rig prints its tokens in lower case.
TEST(PlayerName, TokensAreLongHexadecimalNumbers) {
    EXPECT_TRUE(isPlayerToken(std::string(32, 'a')));
    EXPECT_TRUE(isPlayerToken("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"));
    EXPECT_FALSE(isPlayerToken(std::string(31, 'a')));
    EXPECT_FALSE(isPlayerToken(std::string(65, 'a')));
    EXPECT_FALSE(isPlayerToken(std::string(32, 'A')));
    EXPECT_FALSE(isPlayerToken(std::string(31, 'a') + "g"));
}
