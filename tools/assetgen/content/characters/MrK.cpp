// Mr K, the boss: big, in a plum suit and gold tie, with a bazooka slung on his back.
#include <cmath>

#include "content/characters/Moves.h"
#include "content/characters/Roster.h"
#include "core/Palette.h"

namespace assetgen::content::characters {
namespace {

Build bossBuild() {
    Build b;
    b.width = 72;
    b.height = 140;
    b.headRadius = 13.5;
    b.torsoLength = 42;
    b.upperArm = 24;
    b.foreArm = 23;
    b.thigh = 30;
    b.shin = 30;
    b.limb = 10;
    b.chest = 36;
    b.waist = 28;
    b.suit = true;
    b.headwear = Headwear::slickHair;
    b.prop = Prop::bazooka;
    // A plum suit reads against the night streets where a black one would vanish.
    b.outfit = {palette::skin.darker(0.1), Color::hex(0x7a2f5f), Color::hex(0x5a2448), Color::hex(0x1f1a24),
                Color::hex(0xe8e0d0), palette::gold, Color::hex(0x14131c)};
    return b;
}

Stance bossStance() {
    Stance s;
    s.guard.hip = {0, -3};
    s.guard.lean = 4;
    s.guard.frontFoot = {52, 0};
    s.guard.backFoot = {20, 0};
    s.guard.frontHand = {16, -4};
    s.guard.backHand = {8, -10};
    s.breathe = 1.6;
    s.walkStride = 16;
    s.speed = 0.9;
    return s;
}

// His blows are light for a boss: he only ever fights five to thirty times as strong, with
// 3000 hit points behind a raised guard, and heavier fists made him a wall on hard (measured
// with tools/balance). His missiles do the rest.
std::vector<Movement> moves(const Stance& s) {
    const Pose g = s.guard;
    std::vector<Movement> list{
        blow(s, {.name = "punch1", .windup = with(s, {-2, 0}, -2, {4, 2}, g.backHand),
                 .strike = with(s, {6, -2}, 12, {44, 6}, {6, -8}), .window = hits('M', 5, {5, 0}),
                 .timing = {3, 2, 2, 4}}),
        blow(s, {.name = "punch2", .windup = with(s, {-4, 0}, -8, g.frontHand, {-14, 6}),
                 .strike = with(s, {8, -3}, 18, {6, -6}, {46, 10}), .striker = Extremity::backHand,
                 .window = hits('M', 7, {8, 0}, "sound/punch1.wav"), .timing = {4, 2, 2, 4}, .frameDelay = 0.045}),
        blow(s, {.name = "uppercut", .windup = with(s, {0, -12}, 14, {12, -18}, g.backHand),
                 .strike = with(s, {4, 6}, 0, {22, 46}, {6, -6}), .window = hits('T', 9, {3, 0.9}, "sound/punch1.wav"),
                 .timing = {4, 2, 3, 4}, .frameDelay = 0.045}),
    };
    {
        Pose chamber = with(s, {-2, 2}, -8, g.frontHand, g.backHand);
        chamber.frontFoot = {52, 24};
        Pose kick = with(s, {-4, 2}, -16, {2, 8}, {-6, 2});
        kick.frontFoot = {96, 32};
        list.push_back(blow(s, {.name = "kick1", .windup = chamber, .strike = kick, .striker = Extremity::frontFoot,
                                .window = hits('M', 8, {14, 0.4}, "sound/impact.wav"), .timing = {4, 2, 3, 5},
                                .frameDelay = 0.045}));
    }

    // The bazooka: up on the shoulder, aim, fire on frame 6 with a recoil, back down.
    Pose shoulder = with(s, {-2, 0}, -4, {30, 2}, {18, -2});
    shoulder.aiming = true;
    Pose recoil = shoulder;
    recoil.hip = s.guard.hip + Point{-6, -2};
    recoil.lean = -10;
    recoil.headTilt = 6;
    Movement bazooka;
    bazooka.name = "bazooka";
    bazooka.frameDelay = 0.07;
    bazooka.frames = keys({{g, 3}, {shoulder, 3}, {recoil, 3}, {shoulder, 2}, {g, 1}});
    for (size_t i = 3; i + 1 < bazooka.frames.size(); ++i) bazooka.frames[i].aiming = true;
    list.push_back(bazooka);

    // The posture while the camera comes to him: fists on the hips, chin up, a slow breath.
    Movement posture;
    posture.name = "bossPosture";
    posture.frameDelay = 0.12;
    posture.repeat = true;
    posture.frames = cycle(6, [&](double t) {
        Pose p = with(s, {0, -1.2 * (1 - std::cos(t * 2 * M_PI)) / 2}, -3, {4, -34}, {-4, -33});
        p.headTilt = 10;
        return p;
    });
    list.push_back(posture);
    return list;
}

// Attacks are picked at random from the tree; every node ends in attacks, never in a move.
std::vector<Combo> combos() {
    return {combo("p", plays("punch1"), {combo("p", plays("punch2")), combo("k", plays("uppercut"))}),
            combo("p", plays("punch2")), combo("k", plays("kick1")), combo("p", plays("uppercut"))};
}

}  // namespace

CharacterArt mrK() {
    const Stance stance = bossStance();
    return assemble("mrK", "mrK", bossBuild(), stance, {moves(stance)}, combos());
}

}  // namespace assetgen::content::characters
