// Names on the boards, the tokens that own them and the addresses of servers.

#include <gtest/gtest.h>

#include "base/OnlinePlayer.h"

// The lengths sit on both sides of the limit: "sixteen chars 16" is exactly 16 characters and
// passes, "seventeen chars 1" is 17 and is refused. Spaces are fine inside a name but not at
// either end, and the two UTF-8 bytes of an accented letter count as characters outside the
// allowed set.
TEST(OnlinePlayer, OnlyShortNamesOfLettersDigitsSpacesDashesAndUnderscores) {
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
    // The whole message is compared, so rewording one in nameProblem fails here too. An empty
    // string means the name is accepted.
    for (const auto& bad : refused) EXPECT_EQ(nameProblem(bad.name), bad.problem) << bad.name;
}

// A token has 32 to 64 digits, both ends included, and its letters are lower case.
TEST(OnlinePlayer, TokensAreLongHexadecimalNumbers) {
    EXPECT_TRUE(isPlayerToken(std::string(32, 'a')));
    EXPECT_TRUE(isPlayerToken("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"));
    EXPECT_FALSE(isPlayerToken(std::string(31, 'a')));
    EXPECT_FALSE(isPlayerToken(std::string(65, 'a')));
    EXPECT_FALSE(isPlayerToken(std::string(32, 'A')));
    // This one has the right length, 31 + 1 = 32, so only the "g" can get it refused.
    EXPECT_FALSE(isPlayerToken(std::string(31, 'a') + "g"));
}

// Ports 1 and 65535 are the ends of the range and pass, while 0 and 65536 just miss it. A closing
// slash or a path after the server is accepted.
TEST(OnlinePlayer, AddressesAreHttpOrHttpsWithAServerAndMaybeAPort) {
    for (const char* fine : {"http://127.0.0.1:8080", "https://scores.example.org", "http://localhost:1/",
                             "https://example.org:65535/stickbrawl/api"})
        EXPECT_EQ(addressProblem(fine), "") << fine;
    const struct {
        const char* address;
        const char* problem;
    } refused[] = {
        {"127.0.0.1:8080", "an address begins with http:// or https://"},
        {"ftp://example.org", "an address begins with http:// or https://"},
        {"http://", "an address names its server after the //"},
        {"http://:8080", "an address names its server after the //"},
        {"http://exa mple.org", "a server's name has only letters, digits, '.' and '-'"},
        {"http://user@example.org", "a server's name has only letters, digits, '.' and '-'"},
        {"http://example.org:", "a port is a number from 1 to 65535"},
        {"http://example.org:0", "a port is a number from 1 to 65535"},
        {"http://example.org:65536", "a port is a number from 1 to 65535"},
        {"http://example.org:80a", "a port is a number from 1 to 65535"},
        {"http://example.org/a b", "an address has no spaces"},
    };
    for (const auto& bad : refused) EXPECT_EQ(addressProblem(bad.address), bad.problem) << bad.address;
}
