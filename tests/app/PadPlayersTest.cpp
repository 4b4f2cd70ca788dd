/*
 * Feeds button, stick and removal events of pads 0 and 1 to one PadPlayers and checks which
 * changes it announces for which player. Each call is handed the callback from heard(), which
 * writes every change as text into a shared list, and take() empties that list, so each check sees
 * only what happened since the one before.
 */
#include "app/PadPlayers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

namespace pad = control_pad;

class PadPlayersTest : public ::testing::Test {
protected:
    // An entry reads player, direction, input: "0 down 2" is the first player pressing input 2,
    // which is pad::X.
    PadPlayers::Changed heard() {
        return [this](int player, int input, bool down) {
            said.push_back(std::to_string(player) + (down ? " down " : " up ") + std::to_string(input));
        };
    }
    std::vector<std::string> take() { return std::exchange(said, {}); }

    PadPlayers pads;
    std::vector<std::string> said;
};

using Said = std::vector<std::string>;

TEST_F(PadPlayersTest, TheFirstPlayersPadsActAsOneAndTheSecondPlayersPadAlone) {
    pads.buttonChanged(0, pad::X, true, heard());
    pads.buttonChanged(1, pad::X, true, heard());
    EXPECT_EQ(take(), Said{"0 down 2"}) << "already down for the first player";
    pads.buttonChanged(0, pad::X, false, heard());
    EXPECT_EQ(take(), Said{}) << "the other pad still holds it";
    // Pad 1 still holds X for the first player here, which is what the handover below has to
    // release.
    pads.axisMoved(1, pad::AxisLeftX, 2000, heard());
    EXPECT_EQ(take(), Said{}) << "a drifting stick is no push";

    pads.givePartner(1, heard());
    EXPECT_EQ(take(), Said{"0 up 2"}) << "what the pad held for the first player is let go";
    pads.buttonChanged(1, pad::X, true, heard());
    pads.axisMoved(1, pad::AxisLeftX, -pad::kAxisMax, heard());
    pads.buttonChanged(0, pad::X, true, heard());
    EXPECT_EQ(take(), (Said{"1 down 2", "1 down 100", "0 down 2"}));

    EXPECT_TRUE(pads.removed(1, heard())) << "it was the second player's";
    EXPECT_EQ(take(), (Said{"1 up 2", "1 up 100"}));
    EXPECT_EQ(pads.getPartnerPad(), -1);
    // False only says that pad 0 was not the partner's; the X it held is still let go.
    EXPECT_FALSE(pads.removed(0, heard()));
    EXPECT_EQ(take(), Said{"0 up 2"});
}

}  // namespace
