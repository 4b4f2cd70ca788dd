// The street gang: five regular enemies, each drawn in two outfits (the day colours of sheet
// A and the night colours of sheet B). Their clothes are light so the game's tints show.
#include "content/characters/Moves.h"
#include "content/characters/Roster.h"
#include "core/Palette.h"

namespace assetgen::content::characters {
namespace {

const Color pale = Color::hex(0xe9d6c0), shoe = Color::hex(0x3a3340);

// A loose street guard: hands low, weight back.
Stance brawlerStance(double lean, Point frontHand, Point backHand) {
    // Both feet rest on the ground at height 0. Callers may still change the returned stance
    // before building poses from it.
    Stance s;
    s.guard.hip = {0, -2};
    s.guard.lean = lean;
    s.guard.frontFoot = {38, 0};
    s.guard.backFoot = {16, 0};
    s.guard.frontHand = frontHand;
    s.guard.backHand = backHand;
    return s;
}

// Builds a line of "p" presses from the last action back to the first, each node wrapping the one
// that follows: lunge, jab, flyingKick gives lunge holding jab holding flyingKick. Walking stands
// beside it as a second root. The list must not be empty, because back() needs an element.
std::vector<Combo> chain(const std::vector<std::string>& actions) {
    Combo node = combo("p", plays(actions.back()));
    // The test lowers i before the body runs, so the loop starts at the last but one action and
    // ends at 0 without the unsigned index wrapping inside it. A single action skips the loop.
    for (size_t i = actions.size() - 1; i-- > 0;) node = combo("p", plays(actions[i]), {node});
    return {combo("a", plays("walking")), node};
}

CharacterArt weakGuy() {
    Build b;
    b.width = 52;
    b.height = 106;
    b.limb = 7.5;
    b.headwear = Headwear::cap;
    b.outfit = {pale, Color::hex(0xe6e2da), Color::hex(0x8d99b3), shoe, pale, Color::hex(0xd9d0c0), Color::hex(0x4a3a30)};
    const Stance s = brawlerStance(2, {12, -6}, {6, -10});
    // The first punch drives the front hand out to 34. The second pulls the back hand to -16 and
    // throws it to 36, so it names that hand as striker; the attack box and smear follow the
    // striker.
    std::vector<Movement> attacks{
        blow(s, {.name = "punch1",
                 .windup = with(s, {-2, 0}, -2, {2, 0}, s.guard.backHand),
                 .strike = with(s, {4, -1}, 10, {34, 4}, {4, -8}),
                 .window = hits('M', 8, {3, 0}),
                 .timing = {3, 2, 2, 4}}),
        blow(s, {.name = "punch2",
                 .windup = with(s, {-4, 0}, -10, s.guard.frontHand, {-16, 6}),
                 .strike = with(s, {6, -2}, 18, {6, -4}, {36, 12}),
                 .striker = Extremity::backHand,
                 .window = hits('M', 12, {6, 0}),
                 .timing = {4, 2, 2, 5},
                 .frameDelay = 0.045}),
    };
    // The names in the chain must match the names of the movements, or writeCharacterFiles throws.
    return assemble("weakGuy", "weakGuy", b, s, {attacks}, chain({"punch1", "punch2"}));
}

CharacterArt pipeGuy() {
    Build b;
    b.width = 54;
    b.height = 108;
    b.chest = 19;
    b.prop = Prop::pipe;
    b.outfit = {pale, Color::hex(0xd8c8a8), Color::hex(0x6f7f96), shoe, Color::hex(0xcfc7b8), Color::hex(0xc0b090),
                Color::hex(0x3b2f2a)};
    b.headwear = Headwear::slickHair;
    const Stance s = brawlerStance(4, {10, 0}, {4, -8});
    // The swing brings the front hand from high behind down to chest-side reach, while the body
    // goes from leaning back 12 to forward 16.
    Pose raised = with(s, {-3, 0}, -12, {-4, 24}, {-8, 4});
    Pose swung = with(s, {6, -2}, 16, {30, 2}, {4, -8});
    // For the smash both hands stay close together, from above the head to low in front, so the
    // pipe reads as held in two hands.
    Pose overhead = with(s, {-2, 2}, -16, {-2, 34}, {2, 30});
    Pose smashed = with(s, {6, -6}, 26, {30, -22}, {24, -24});
    // Reach carries the attack box along the pipe: placeFrame adds it to the 10 around the hand,
    // so the swing's box ends 44 in front of the hand before rounding.
    std::vector<Movement> attacks{
        blow(s, {.name = "pipeSwing", .windup = raised, .strike = swung, .window = hits('M', 14, {6, 0}, "sound/bump.wav"),
                 .timing = {4, 2, 2, 5}, .frameDelay = 0.045, .reach = 34}),
        blow(s, {.name = "pipeSmash", .windup = overhead, .strike = smashed,
                 .window = hits('M', 20, {10, 0.5}, "sound/impact.wav"), .timing = {5, 2, 3, 5}, .frameDelay = 0.045,
                 .reach = 30}),
    };
    return assemble("pipeGuy", "pipeGuy", b, s, {attacks}, chain({"pipeSwing", "pipeSmash"}));
}

CharacterArt quickGuy() {
    Build b;
    b.width = 50;
    b.height = 112;
    b.limb = 7;
    b.chest = 14;
    b.waist = 10;
    b.torsoLength = 34;
    b.thigh = 26;
    b.shin = 26;
    b.sunglasses = true;
    b.headwear = Headwear::slickHair;
    b.outfit = {pale, Color::hex(0xf2f2f2), Color::hex(0xd8d8d8), Color::hex(0xf4f4f4), Color::hex(0xe8e8e8),
                Color::hex(0xffffff), Color::hex(0x5a4a3a)};
    Stance s = brawlerStance(8, {14, 2}, {8, -2});
    // The stance must be finished before the poses below, which are built from it.
    s.speed = 1.25;
    // He keeps his distance, so his attacks cover ground: a long lunging punch and a flying kick.
    Pose lunge = with(s, {14, 4}, 30, {44, 8}, {-10, -4});
    // The call above takes the hip, lean and hands but no feet, so the feet are set afterwards.
    // The back foot at height 16 is off the ground, as in a leap.
    lunge.backFoot = {6, 16};
    lunge.frontFoot = {60, 4};
    Pose flyingKick = with(s, {8, 14}, -20, {-2, 14}, {-8, 10});
    // The front foot is the striker of this kick, so moving it also moves the attack box.
    flyingKick.frontFoot = {86, 36};
    flyingKick.backFoot = {30, 24};
    // Lunge and flyingKick add a body move of 110 and 100 along x; jab sets none and hits from
    // where he stands.
    std::vector<Movement> attacks{
        blow(s, {.name = "lunge", .windup = with(s, {-4, -4}, 0, {6, 0}, s.guard.backHand), .strike = lunge,
                 .window = hits('M', 10, {5, 0}), .timing = {3, 3, 2, 4}, .frameDelay = 0.04, .move = {110, 0}}),
        blow(s, {.name = "flyingKick", .windup = with(s, {0, 6}, -6, {10, 10}, {4, 6}), .strike = flyingKick,
                 .striker = Extremity::frontFoot, .window = hits('M', 14, {10, 0.4}), .timing = {3, 3, 3, 4},
                 .frameDelay = 0.04, .move = {100, 0}}),
        blow(s, {.name = "jab", .windup = with(s, {-1, 0}, 4, {6, 2}, s.guard.backHand),
                 .strike = with(s, {5, -1}, 14, {36, 6}, {4, -2}), .window = hits('M', 8, {3, 0}), .timing = {2, 2, 1, 3}}),
    };
    // The chain plays jab between the two travelling attacks, an order that differs from the list
    // above.
    return assemble("quickGuy", "quickGuy", b, s, {attacks}, chain({"lunge", "jab", "flyingKick"}));
}

CharacterArt zombieGuy() {
    Build b;
    b.width = 54;
    b.height = 102;
    b.chest = 18;
    b.outfit = {Color::hex(0xe4f0d4), Color::hex(0xd8d2c4), Color::hex(0xb8b0a0), Color::hex(0x8a8478),
                Color::hex(0xe4f0d4), Color::hex(0xd0c8b8), Color::hex(0x7a7060)};
    // Hunched forward with the arms stretched out.
    Stance s = brawlerStance(26, {30, -4}, {26, -8});
    // Replaces the hip set by brawlerStance, lowering him from -2 to -6. These changes have to
    // come before the attacks, whose poses take the stance as their base.
    s.guard.hip = {-2, -6};
    s.guard.headTilt = 14;
    s.breathe = 2;
    s.walkStride = 9;
    s.speed = 0.8;
    // The claw brings both hands from high to low. The bite strikes with the head, so its box is
    // sized from the head's radius instead of the fixed 10.
    std::vector<Movement> attacks{
        blow(s, {.name = "claw", .windup = with(s, {-4, 0}, 10, {10, 20}, {6, 22}),
                 .strike = with(s, {6, -4}, 34, {34, -16}, {30, -20}), .window = hits('M', 14, {4, 0}, "sound/grunt2.mp3"),
                 .timing = {5, 2, 3, 6}, .frameDelay = 0.05}),
        blow(s, {.name = "bite", .windup = with(s, {-6, 2}, 8, {20, 4}, {16, 2}),
                 .strike = with(s, {10, -6}, 40, {30, -6}, {26, -10}), .striker = Extremity::head,
                 .window = hits('T', 20, {8, 0.3}, "sound/yellgroan.wav"), .timing = {5, 2, 3, 6}, .frameDelay = 0.05}),
    };
    return assemble("zombieGuy", "zombieGuy", b, s, {attacks}, chain({"claw", "bite"}));
}

CharacterArt flameThrower() {
    Build b;
    b.width = 56;
    b.height = 108;
    b.chest = 18;
    b.headwear = Headwear::mask;
    b.prop = Prop::fuelTank;
    b.outfit = {pale, Color::hex(0xc9b48a), Color::hex(0x7d7260), shoe, Color::hex(0x8a7a60), Color::hex(0xd04a2a),
                Color::hex(0x3a3028)};
    const Stance s = brawlerStance(4, {10, -6}, {4, -10});
    // "attack": the bottle is lit behind the head and thrown; it leaves the hand on frame 4.
    Movement attack;
    // The throw is put together by hand instead of through blow and gets no attack window here, so
    // its entry in the movement file has neither attack boxes nor hitting frames.
    attack.name = "attack";
    attack.frameDelay = 0.07;
    Pose reachBack = with(s, {-4, 0}, -14, {-14, 26}, {8, -4});
    Pose release = with(s, {6, -2}, 18, {32, 16}, {-4, -6});
    attack.frames = keys({{s.guard, 1}, {reachBack, 3}, {release, 3}, {s.guard, 1}});
    // Marks frames 1, 2 and 3, so the bottle is gone from frame 4 on. The bounds are fixed
    // numbers: if the counts in keys change, this loop has to follow, and there must be at least
    // four frames.
    for (size_t i = 1; i < 4; ++i) attack.frames[i].bottle = true;
    // The attack is copied into the list, so its bottle marks must be set by now.
    std::vector<Movement> attacks{
        attack,
        blow(s, {.name = "shove", .windup = with(s, {-2, 0}, -4, {4, 4}, {0, 2}),
                 .strike = with(s, {6, -2}, 14, {30, 6}, {26, 2}), .window = hits('M', 10, {8, 0}),
                 .timing = {3, 2, 2, 4}}),
    };
    return assemble("flameThrower", "flameThrower", b, s, {attacks}, chain({"attack", "shove"}));
}

}  // namespace

// Pairs each enemy with a night outfit; the day outfit stays in the art's own build.
std::vector<GangMember> gang() {
    const Color nightJacket = Color::hex(0x8e84c8), nightPants = Color::hex(0x5a5f86), nightCap = Color::hex(0xb0a4ff);
    std::vector<GangMember> list;
    auto add = [&](CharacterArt art, Color shirt, Color pants, Color accent) {
        // Night starts as a copy of the day outfit, so skin, shoes and the other colours not
        // replaced below stay the same. The copy must be taken before art is moved into the list.
        Outfit night = art.build.outfit;
        night.shirt = shirt;
        night.pants = pants;
        night.accent = accent;
        list.push_back({std::move(art), night});
    };
    // The order matters to the story pictures, which place members by index. They have room for
    // five: a sixth would stand at 595 in evilCity, past the width of 568.
    add(weakGuy(), nightJacket, nightPants, nightCap);
    add(pipeGuy(), Color::hex(0x9a8ab0), Color::hex(0x4f5270), Color::hex(0x8a7aa0));
    add(quickGuy(), Color::hex(0xd8d4f0), Color::hex(0xa8a4c8), Color::hex(0xe0dcff));
    add(zombieGuy(), Color::hex(0xa8b0c8), Color::hex(0x8088a0), Color::hex(0x9098b0));
    add(flameThrower(), Color::hex(0x8a8aa8), Color::hex(0x5a5a78), Color::hex(0xb03a5a));
    return list;
}

}  // namespace assetgen::content::characters
