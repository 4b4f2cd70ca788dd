// Slash, the second hero: quick on his feet, spiky hair and a blue scarf streaming behind.
// Kicks are his game; his special is a flying stomp that ends in an explosion.
#include <algorithm>

#include "content/characters/Moves.h"
#include "content/characters/Roster.h"
#include "core/Palette.h"

namespace assetgen::content::characters {
namespace {

// His blows land only where their box meets a body (the simple hit test), not, as Ryan's, on
// anything in front that the box's near half reaches: each box runs on ahead of the fist or
// foot over the blow's sweep. At 14 points he lands about as many blows and takes about as
// many as Ryan over a campaign; without it a kicked enemy staggers out of his next blow's box.
constexpr double kBlowReach = 14;

Build slashBuild() {
    Build b;
    b.headwear = Headwear::spikyHair;
    b.scarf = true;
    // Same positional order as Outfit. The two equal blues are gloves and accent, and the accent
    // is the colour the scarf takes; the last entry is the hair.
    b.outfit = {Color::hex(0xe8b48a), Color::hex(0xff9f1c), Color::hex(0x2a2b38), Color::hex(0xf4f1ea),
                Color::hex(0x3d8bff), Color::hex(0x3d8bff), Color::hex(0x222a4a)};
    return b;
}

Stance slashStance() {
    Stance s;
    s.guard.hip = {0, -5};
    s.guard.lean = 10;
    s.guard.headTilt = -2;
    s.guard.frontFoot = {42, 0};
    s.guard.backFoot = {13, 0};
    s.guard.frontHand = {15, -2};
    s.guard.backHand = {6, -6};
    // Stride and speed replace the defaults of Stance for this fighter, on top of a guard that
    // sits lower and leans further forward than Ryan's.
    s.walkStride = 15;
    s.speed = 1.1;
    return s;
}

// Builds a kick with the arms in one fixed balancing position, so the kicks differ only in hip,
// lean and the foot that moves. The flag back picks the leg and has to agree with the striker
// given to add: kick2 passes true together with Extremity::backFoot.
Pose kickPose(const Stance& s, Point hip, double lean, bool back, Point foot) {
    Pose p = with(s, hip, lean, {-2, 8}, {-8, 4});
    (back ? p.backFoot : p.frontFoot) = foot;
    return p;
}

std::vector<Movement> attacks(const Stance& s) {
    std::vector<Movement> list;
    const Pose g = s.guard;
    auto add = [&](Blow description) {
        description.reach = std::max(description.reach, kBlowReach);
        list.push_back(blow(s, description));
    };

    // Hands: palm strike, elbow, spinning backfist.
    add({.name = "punch1",
         .windup = with(s, {-1, 0}, 4, {4, 0}, g.backHand),
         .strike = with(s, {5, -1}, 14, {34, 4}, {4, -4}),
         .striker = Extremity::frontHand,
         .window = hits('M', 9, {3, 0}),
         .timing = {2, 2, 2, 3}});
    add({.name = "punch2",
         .windup = with(s, {-2, 0}, 2, g.frontHand, {-4, 4}),
         .strike = with(s, {6, -2}, 20, {4, 2}, {22, 10}),
         .striker = Extremity::backHand,
         .window = hits('M', 12, {4, 0}),
         .timing = {2, 2, 2, 3}});
    add({.name = "punch3",
         .windup = with(s, {-4, 0}, -10, {-10, 10}, {-6, 2}),
         .strike = with(s, {6, 0}, 10, {36, 14}, {-4, 2}),
         .striker = Extremity::frontHand,
         .window = hits('T', 16, {8, 0.35}, "sound/punch1.wav"),
         .timing = {3, 2, 3, 4},
         .frameDelay = 0.045,
         .move = {14, 0}});

    // Feet: low kick, mid kick, high kick, axe kick, and a launching crescent.
    add({.name = "kick1",
         .windup = kickPose(s, {-1, 1}, -4, false, {38, 10}),
         .strike = kickPose(s, {-2, -2}, -10, false, {66, 6}),
         .striker = Extremity::frontFoot,
         .window = hits('B', 10, {3, 0}),
         .timing = {2, 2, 2, 3}});
    add({.name = "kick2",
         .windup = kickPose(s, {0, 2}, -8, true, {32, 20}),
         .strike = kickPose(s, {2, 2}, -20, true, {70, 36}),
         .striker = Extremity::backFoot,
         .window = hits('M', 13, {4, 0}),
         .timing = {2, 2, 2, 4}});
    add({.name = "kick3",
         .windup = kickPose(s, {0, 3}, -10, false, {38, 30}),
         .strike = kickPose(s, {-3, 4}, -28, false, {70, 70}),
         .striker = Extremity::frontFoot,
         .window = hits('T', 15, {5, 0}),
         .timing = {3, 2, 2, 4}});
    add({.name = "axeKick",
         .windup = kickPose(s, {-2, 6}, -26, false, {50, 96}),
         .strike = kickPose(s, {4, -4}, 18, false, {66, 4}),
         .striker = Extremity::frontFoot,
         .window = hits('M', 24, {12, 0.5}, "sound/punch1.wav"),
         .timing = {4, 2, 3, 4},
         .frameDelay = 0.045,
         .move = {10, 0}});
    add({.name = "crescentKick",
         .windup = kickPose(s, {0, -8}, 12, false, {40, 4}),
         .strike = kickPose(s, {-2, 10}, -30, false, {48, 90}),
         .striker = Extremity::frontFoot,
         .window = hits('T', 16, {2, 1.0}, {}, 0.6),
         .timing = {3, 2, 3, 4}});

    // Out of a run: a slide along the ground and a spinning jump kick.
    {
        Pose slide = with(s, {10, -24}, -36, {-10, 14}, {-18, 6});
        slide.frontFoot = {82, 4};
        slide.backFoot = {30, 2};
        add({.name = "dashKick",
             .windup = with(s, {4, -10}, -10, g.frontHand, g.backHand),
             .strike = slide,
             .striker = Extremity::frontFoot,
             .window = hits('B', 18, {10, 0.5}),
             .timing = {2, 2, 4, 4},
             .frameDelay = 0.045,
             .move = {90, 0}});
    }
    add({.name = "dashPunch",
         .windup = with(s, {0, 4}, 24, {2, 6}, {-6, 2}),
         .strike = with(s, {12, 8}, 30, {46, 8}, {-10, -6}),
         .striker = Extremity::frontHand,
         .window = hits('M', 17, {10, 0.4}),
         .timing = {2, 2, 3, 4},
         .frameDelay = 0.045,
         .move = {70, 0}});

    // In the air: a flying side kick and a downward stomp.
    add({.name = "jumpKick",
         .windup = kickPose(s, {0, 10}, -6, false, {44, 26}),
         .strike = kickPose(s, {0, 10}, -22, false, {74, 20}),
         .striker = Extremity::frontFoot,
         .window = hits('M', 14, {8, 0.3}),
         .timing = {2, 2, 4, 3}});
    add({.name = "airStomp",
         .windup = kickPose(s, {0, 12}, -4, false, {44, 40}),
         .strike = kickPose(s, {2, 6}, 6, false, {46, -14}),
         .striker = Extremity::frontFoot,
         .window = hits('M', 18, {6, 0.6}, "sound/punch1.wav"),
         .timing = {3, 2, 3, 3}});
    return list;
}

// The special: a low ready stance, then a leap that comes down on both feet.
std::vector<Movement> special(const Stance& s) {
    std::vector<Movement> list;
    Movement prepare;
    prepare.name = "deadlyAttackPrepare";
    prepare.frameDelay = 0.06;
    for (int i = 0; i < 8; ++i) {
        // The sign of the hip shift flips with every frame for a tremble of 0.7 to either side,
        // and the arms are spread front and back for balance in the deep crouch.
        Pose p = with(s, {(i % 2 ? 0.7 : -0.7), -14}, 18, {20, -4}, {-16, -14});
        // Eight phases from 0 to 0.875 cover one cycle of the scarf and hair; phase 1 is left out
        // because it would repeat phase 0.
        p.flutter = i / 8.0;
        prepare.frames.push_back(p);
    }
    list.push_back(prepare);

    Pose leap = with(s, {4, 16}, -10, {10, 30}, {4, 28});
    leap.frontFoot = {48, 34};
    leap.backFoot = {22, 30};
    Pose stomp = with(s, {6, -12}, 22, {26, -20}, {18, -24});
    // Both feet return to height 0 after 34 and 30 in the leap, and the squash of 0.9 flattens the
    // figure slightly to show the force of the landing.
    stomp.frontFoot = {48, 0};
    stomp.backFoot = {16, 0};
    stomp.squash = 0.9;
    Movement strike;
    strike.name = "deadlyAttack";
    strike.frameDelay = 0.06;
    strike.frames = keys({{s.guard, 2}, {leap, 3}, {stomp, 3}, {s.guard, 1}});
    strike.windows.push_back(hits('M', 30, {12, 0.8}, "sound/bomb.wav"));
    // The range 4 to 6 is fixed by hand and has to be checked again whenever the counts in keys
    // change. It must be set after push_back, since back() refers to the window just added.
    strike.windows.back().start = 4;
    strike.windows.back().end = 6;
    strike.striker = Extremity::frontFoot;
    list.push_back(strike);
    return list;
}

std::vector<Combo> combos() {
    // Shared by two chains: it follows jumpKick directly and crescentKick on the ground route p p
    // k.
    const Combo stomp = locked(combo("jk", forSale("airStomp", 900, 8)));
    const Combo dash = dashing(combo("a", plays("running"),
                                     {combo("k", learned("dashKick")), locked(combo("p", forSale("dashPunch", 800, 6)))}));
    // The kick route is k k k k for kick1, kick2, kick3 and axeKick. Pressing p after the second
    // kick branches to punch3, which is locked here although the punch route p p p has it as
    // learned.
    const Combo kicks = combo(
        "k", learned("kick1"),
        {combo("k", learned("kick2"),
               {combo("k", learned("kick3"), {locked(combo("k", forSale("axeKick", 700, 5)))}),
                locked(combo("p", forSale("punch3", 500, 3)))})});
    const Combo hands = combo("p", learned("punch1"),
                              {combo("p", learned("punch2"),
                                     {combo("p", learned("punch3")),
                                      locked(combo("k", forSale("crescentKick", 1000, 10), {stomp}))})});
    return {combo("a", plays("walking"), {dash}), hands, kicks, combo("jk", learned("jumpKick"), {stomp})};
}

}  // namespace

CharacterArt slash() {
    // The poses and the assembled character must share this stance, because the blows borrow guard
    // hands from it.
    const Stance stance = slashStance();
    return assemble("slash", "slash", slashBuild(), stance, {attacks(stance), special(stance)}, combos());
}

}  // namespace assetgen::content::characters
