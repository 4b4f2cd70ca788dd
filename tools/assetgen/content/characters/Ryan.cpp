// Ryan, the first hero: a street boxer in a white shirt with a red headband whose ends trail
// behind him. Punches first, kicks to finish, and a special that calls lightning down.
#include "content/characters/Moves.h"
#include "content/characters/Roster.h"
#include "core/Palette.h"

namespace assetgen::content::characters {
namespace {

Build ryanBuild() {
    Build b;
    b.headwear = Headwear::headband;
    // The list is positional and follows the member order of Outfit: skin, shirt, pants, shoes,
    // gloves, accent, hair. Shoes, gloves and accent all take palette::danger, so a mix-up among
    // those three stays invisible until one of them gets its own colour.
    b.outfit = {palette::skin, Color::hex(0xf4f1ea), Color::hex(0x2d3a66), palette::danger, palette::danger,
                palette::danger, Color::hex(0x2a1d18)};
    return b;
}

Stance ryanStance() {
    Stance s;
    // The hip is an offset from the standing rest position, so -3 bends the knees a little. The
    // hands are measured from their own shoulders instead: {13, 4} holds the front fist 13 ahead
    // of the front shoulder and 4 above it.
    s.guard.hip = {0, -3};
    s.guard.lean = 6;
    s.guard.headTilt = -4;
    s.guard.frontFoot = {40, 0};
    s.guard.backFoot = {15, 0};
    s.guard.frontHand = {13, 4};
    s.guard.backHand = {9, 0};
    return s;
}

// Describes each attack by a wind-up and a strike pose, which blow turns into a Movement. The
// names are what combos refers to by string, so renaming an attack means changing both functions.
std::vector<Movement> attacks(const Stance& s) {
    std::vector<Movement> list;
    const Pose g = s.guard;
    // Designated initialisers must keep the order in which Blow declares its members, and a member
    // left out keeps its default, as frameDelay and move do for the light blows.
    auto add = [&](const Blow& description) { list.push_back(blow(s, description)); };

    // Punch chain: jab, cross, hook, and a stepping power punch that knocks down.
    add({.name = "punch1",
         .windup = with(s, {-1, 0}, 3, {6, 2}, g.backHand),
         .strike = with(s, {5, -1}, 12, {35, 6}, {6, -2}),
         .striker = Extremity::frontHand,
         .window = hits('M', 10, {3, 0}),
         .timing = {2, 2, 2, 3}});
    // The hands swap roles: the front fist comes back to {6, 4} while the back fist goes out to
    // {36, 6}. That target is about 36.5 from the shoulder, just inside the 37 that the default
    // upper arm (19) and forearm (18) span.
    add({.name = "punch2",
         .windup = with(s, {-2, 0}, 0, g.frontHand, {-2, 0}),
         .strike = with(s, {6, -2}, 16, {6, 4}, {36, 6}),
         .striker = Extremity::backHand,
         .window = hits('M', 12, {4, 0}),
         .timing = {2, 2, 2, 3}});
    add({.name = "punch3",
         .windup = with(s, {-2, 0}, -4, {-4, 8}, g.backHand),
         .strike = with(s, {5, -2}, 18, {30, 12}, {4, -2}),
         .striker = Extremity::frontHand,
         .window = hits('M', 14, {5, 0}),
         .timing = {3, 2, 2, 4}});
    {
        Pose pull = with(s, {-4, -1}, -8, g.frontHand, {-12, 2});
        Pose punch = with(s, {10, -3}, 20, {4, -4}, {40, 8});
        // A relative shift, unlike the absolute foot targets of the kicks: it widens the stance
        // that with returned by 10, to suit the forward move of 28.
        punch.frontFoot.x += 10;
        add({.name = "powerPunch",
         .windup = pull,
         .strike = punch,
         .striker = Extremity::backHand,
         .window = hits('M', 26, {12, 0.4}, "sound/punch1.wav"),
         .timing = {4, 2, 3, 4},
         .frameDelay = 0.045,
         .move = {28, 0}});
    }
    {  // Uppercut: sinks, then rises off the ground with the blow.
        // Between the two poses the front hand goes from 14 below its shoulder to 36 above it, and
        // the hip value from -10 to 6, so legs and arm both feed the lift.
        Pose sink = with(s, {0, -10}, 12, {10, -14}, g.backHand);
        Pose rise = with(s, {4, 6}, 2, {18, 36}, {6, -4});
        rise.headTilt = 12;
        rise.frontFoot = {44, 4};
        add({.name = "uppercut",
         .windup = sink,
         .strike = rise,
         .striker = Extremity::frontHand,
         .window = hits('T', 18, {3, 0.8}, {}, 0.3),
         .timing = {3, 2, 3, 4}});
    }

    // Kick chain: front kick, high roundhouse, side kick that sends them flying.
    {
        Pose chamber = with(s, {-2, 1}, -6, g.frontHand, g.backHand);
        chamber.frontFoot = {40, 18};
        Pose kick = with(s, {-3, 2}, -14, {4, 10}, {-6, 4});
        kick.frontFoot = {70, 30};
        add({.name = "kick1",
         .windup = chamber,
         .strike = kick,
         .striker = Extremity::frontFoot,
         .window = hits('M', 12, {4, 0}),
         .timing = {2, 2, 2, 4}});
    }
    {
        // The back leg does this kick, so both poses set backFoot and the striker must name the
        // same foot. Changing only one of them would point the hit at the leg that is not kicking.
        Pose chamber = with(s, {0, 2}, -8, g.frontHand, g.backHand);
        chamber.backFoot = {34, 22};
        Pose kick = with(s, {2, 4}, -24, {-6, 6}, {4, 10});
        kick.backFoot = {72, 60};
        add({.name = "kick2",
         .windup = chamber,
         .strike = kick,
         .striker = Extremity::backFoot,
         .window = hits('T', 15, {5, 0}),
         .timing = {3, 2, 2, 4}});
    }
    {
        Pose chamber = with(s, {-2, 2}, -12, g.frontHand, g.backHand);
        chamber.frontFoot = {34, 26};
        Pose kick = with(s, {-6, 2}, -30, {-8, 12}, {-14, 6});
        kick.frontFoot = {78, 36};
        add({.name = "kick3",
         .windup = chamber,
         .strike = kick,
         .striker = Extremity::frontFoot,
         .window = hits('M', 22, {14, 0.5}, "sound/punch1.wav"),
         .timing = {3, 2, 3, 4},
         .frameDelay = 0.045,
         .move = {16, 0}});
    }
    {  // Rising kick: launches the victim and the hero goes up with it for a juggle.
        Pose crouch = with(s, {0, -8}, 10, g.frontHand, g.backHand);
        Pose kick = with(s, {-2, 8}, -32, {-6, 16}, {-12, 8});
        kick.frontFoot = {56, 84};
        kick.headTilt = 10;
        add({.name = "risingKick",
         .windup = crouch,
         .strike = kick,
         .striker = Extremity::frontFoot,
         .window = hits('T', 16, {2, 1.0}, {}, 0.6),
         .timing = {3, 2, 3, 4}});
    }

    // Dash attacks out of a run.
    {
        // The flight is in the strike pose: there both feet are off the ground line, the front one
        // at 8 and the back one trailing at 22.
        Pose lunge = with(s, {0, 6}, 22, {0, 8}, {-6, 4});
        Pose fly = with(s, {12, 10}, 30, {46, 10}, {-8, -6});
        fly.backFoot = {4, 22};
        fly.frontFoot = {52, 8};
        add({.name = "dashPunch",
         .windup = lunge,
         .strike = fly,
         .striker = Extremity::frontHand,
         .window = hits('M', 18, {10, 0.4}),
         .timing = {2, 2, 3, 4},
         .frameDelay = 0.045,
         .move = {70, 0}});
    }
    {
        Pose leap = with(s, {4, 10}, -6, {10, 12}, {4, 8});
        leap.frontFoot = {44, 24};
        Pose kick = with(s, {8, 14}, -20, {-4, 14}, {-10, 10});
        kick.frontFoot = {82, 36};
        kick.backFoot = {26, 26};
        add({.name = "dashKick",
         .windup = leap,
         .strike = kick,
         .striker = Extremity::frontFoot,
         .window = hits('M', 20, {12, 0.5}),
         .timing = {2, 2, 3, 4},
         .frameDelay = 0.045,
         .move = {80, 0}});
    }

    // Air attacks.
    {
        // The feet are already raised in the wind-up, at 22 and 20, because this blow starts in
        // the air and has no ground to push from.
        Pose tuck = with(s, {0, 10}, -4, {14, 6}, {8, 2});
        tuck.frontFoot = {46, 22};
        tuck.backFoot = {20, 20};
        Pose kick = with(s, {0, 10}, -18, {-2, 10}, {-8, 6});
        kick.frontFoot = {70, 22};
        kick.backFoot = {18, 26};
        add({.name = "jumpKick",
         .windup = tuck,
         .strike = kick,
         .striker = Extremity::frontFoot,
         .window = hits('M', 14, {8, 0.3}),
         .timing = {2, 2, 4, 3}});
    }
    {
        // Both hands swing from 36 above the shoulders to 14 and 18 below them, but a blow names a
        // single striker, so the front hand stands for the pair.
        Pose raise = with(s, {0, 8}, -12, {6, 36}, {2, 36});
        Pose smash = with(s, {2, 6}, 30, {30, -14}, {26, -18});
        add({.name = "airSmash",
         .windup = raise,
         .strike = smash,
         .striker = Extremity::frontHand,
         .window = hits('M', 18, {6, 0.6}, "sound/punch1.wav"),
         .timing = {3, 2, 3, 3}});
    }
    return list;
}

// The special: a crouch that gathers power, then both palms thrown at the sky.
std::vector<Movement> special(const Stance& s) {
    std::vector<Movement> list;
    Movement prepare;
    prepare.name = "deadlyAttackPrepare";
    prepare.frameDelay = 0.06;
    for (int i = 0; i < 8; ++i) {
        // Even frames put the hip at -0.8 and odd ones at 0.8, which makes the crouch tremble.
        // With eight frames the last is odd, so the alternation also holds when the sequence
        // starts over.
        Pose p = with(s, {(i % 2 ? 0.8 : -0.8), -9}, 14, {2, -18}, {-4, -16});
        p.headTilt = -6;
        // The phase runs 0, 0.125 and so on up to 0.875, stopping short of 1 so that a repeat does
        // not show the same cloth position twice. Dividing by 8.0 matters: integer division would
        // give 0 in every frame.
        p.flutter = i / 8.0;
        prepare.frames.push_back(p);
    }
    list.push_back(prepare);

    Pose reach = with(s, {2, 6}, -6, {18, 40}, {10, 40});
    reach.headTilt = 24;
    reach.frontFoot = {44, 0};
    Movement strike;
    strike.name = "deadlyAttack";
    strike.frameDelay = 0.07;
    // Each key pairs a pose with a count, and the raised hands get the largest, 5. Closing on the
    // guard brings the figure back to the pose the other movements are built around.
    strike.frames = keys({{with(s, {0, -4}, 8, {8, 10}, {4, 8}), 2}, {reach, 5}, {s.guard, 1}});
    strike.windows.push_back(hits('T', 30, {10, 0.8}, "sound/impact.wav"));
    // This movement does not go through blow, so its hit range and striker are set by hand. The
    // values 2 and 4 are literals: they do not follow when the key counts above change.
    strike.windows.back().start = 2;
    strike.windows.back().end = 4;
    strike.striker = Extremity::frontHand;
    list.push_back(strike);
    return list;
}

std::vector<Combo> combos() {
    // Built from the leaves up, since a combo takes its follow-ups as an argument. This node is
    // shared: it follows both jumpKick and risingKick.
    const Combo airSmash = locked(combo("jk", forSale("airSmash", 900, 8)));
    const Combo dash = dashing(combo("a", plays("running"),
                                     {combo("p", learned("dashPunch")), locked(combo("k", forSale("dashKick", 800, 6)))}));
    const Combo hook = combo("p", learned("punch3"),
                             {locked(combo("p", forSale("powerPunch", 600, 4))),
                              locked(combo("k", forSale("uppercut", 1000, 10)))});
    // Reading from the root, p p p p ends in powerPunch, p p p k in uppercut, and p p k in
    // risingKick, after which jk leads to airSmash.
    const Combo cross = combo("p", learned("punch2"), {hook, locked(combo("k", forSale("risingKick", 700, 5), {airSmash}))});
    const Combo kicks = combo("k", learned("kick1"),
                              {combo("k", learned("kick2"), {locked(combo("k", forSale("kick3", 500, 3)))})});
    // The top level holds the inputs that can open a chain. The kick2 reached by p k has no
    // follow-ups, whereas the one reached by k k can continue to kick3.
    return {combo("a", plays("walking"), {dash}),
            combo("p", learned("punch1"), {cross, combo("k", learned("kick2"))}),
            kicks,
            combo("jk", learned("jumpKick"), {airSmash})};
}

}  // namespace

CharacterArt ryan() {
    // One stance feeds the attacks, the special and assemble, so a change to the guard reaches all
    // three together.
    const Stance stance = ryanStance();
    return assemble("ryan", "stick", ryanBuild(), stance, {attacks(stance), special(stance)}, combos());
}

}  // namespace assetgen::content::characters
