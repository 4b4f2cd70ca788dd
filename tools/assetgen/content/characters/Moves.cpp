/*
 * Builds a fighter's animation frames from its guard pose: the shared movements, single blows, and
 * the character that gathers them. Poses start from fromGuard() or lying() and are then adjusted;
 * keys() eases between them for one-shot movements, while cycle() samples a function of phase for
 * loops. Feet are absolute positions but hands are offsets from the shoulders, so moving the hips
 * carries the hands along and leaves the feet planted.
 */
#include "content/characters/Moves.h"

#include <cmath>

namespace assetgen::content::characters {
namespace {

constexpr double tau = 2 * M_PI;

Movement named(std::string name, double delay, bool repeat, std::vector<Pose> frames, const Stance& stance) {
    Movement m;
    m.name = std::move(name);
    // A speed below 1 slows the movement: 0.08 at speed 0.9 becomes about 0.089. The speed must
    // not be zero.
    m.frameDelay = delay / stance.speed;
    m.repeat = repeat;
    m.frames = std::move(frames);
    return m;
}

// A walking or running cycle: feet swing `stride` points forward and back and lift on the way
// forward; the arms swing against the legs unless `overhead` holds them up.
Pose gait(const Stance& stance, double phase, double stride, double lift, double lean, double bob, bool overhead) {
    // The squared sine dips the hips twice per cycle, lowest at phases 0.25 and 0.75 when the feet
    // are furthest apart.
    Pose p = fromGuard(stance, {0, -bob * std::pow(std::sin(tau * phase), 2)}, lean);
    const double centre = stance.guard.frontFoot.x * 0.5 + stance.guard.backFoot.x * 0.5;
    auto foot = [&](double ph) {
        // The cosine is the slope of the sine, so it is positive exactly while the foot travels
        // forward. Lift therefore peaks as the foot passes the centre and is zero on the way back.
        const double swing = std::sin(tau * ph), rising = std::cos(tau * ph);
        return Point{centre + stride * swing + lean * 0.4, rising > 0 ? lift * rising : 0};
    };
    p.frontFoot = foot(phase);
    // Half a cycle apart, one foot is on the ground while the other swings forward.
    p.backFoot = foot(phase + 0.5);
    if (overhead) {
        p.frontHand = {5, 33};
        p.backHand = {1, 34};
    } else {
        const double swing = std::sin(tau * phase);
        p.frontHand = stance.guard.frontHand + Point{-swing * stride * 0.35, 0};
        p.backHand = stance.guard.backHand + Point{swing * stride * 0.35, 0};
    }
    // The phase stops short of 1, and the cloth waves repeat after 1, so hair and scarf join up
    // when the cycle restarts.
    p.flutter = phase;
    return p;
}

}  // namespace

// Both arguments are added to the guard's own values: a guard lean of 4 with a lean of -8 gives
// -4.
Pose fromGuard(const Stance& stance, Point hip, double lean) {
    Pose p = stance.guard;
    p.hip = stance.guard.hip + hip;
    p.lean = stance.guard.lean + lean;
    return p;
}

Pose with(const Stance& stance, Point hip, double lean, Point frontHand, Point backHand) {
    Pose p = fromGuard(stance, hip, lean);
    p.frontHand = frontHand;
    p.backHand = backHand;
    return p;
}

// Builds the body upright with straight legs hanging below the pelvis and leaves it to solve() to
// tip everything about the pelvis by `turn`; at 90 the head points backward and the feet forward.
Pose lying(const Build& build, double turn, double above) {
    Pose p;
    const double restHip = restHipHeight(build);
    // solve() adds the resting hip height back, so it is cancelled here. A waist of 28 with
    // `above` at 0 leaves the pelvis 16 points off the ground, about half the body's thickness.
    p.hip = {-6, -restHip + build.waist / 2 + 2 + above};
    p.turn = turn;
    // Repeats the pelvis position solve() will compute, because feet are not given relative to the
    // hips. The two must stay in step or the legs bend wrongly.
    const double pelvisX = build.width / 2 + p.hip.x, pelvisY = restHip + p.hip.y;
    p.frontFoot = {pelvisX + 6, pelvisY - build.thigh - build.shin + 4};
    p.backFoot = {pelvisX - 2, pelvisY - build.thigh - build.shin + 8};
    p.frontHand = {10, -28};
    p.backHand = {-8, -30};
    p.eyesClosed = true;
    return p;
}

std::vector<Movement> basicMovements(const Build& build, const Stance& stance) {
    std::vector<Movement> list;
    const Pose guard = stance.guard;

    list.push_back(named("standing", 0.12, true, cycle(6, [&](double t) {
        // Runs from 0 at the first frame to the full `breathe` at t = 0.5 and back, so the loop
        // starts in the guard itself.
        const double sink = stance.breathe * (1 - std::cos(tau * t)) / 2;
        Pose p = fromGuard(stance, {0, -sink}, 0);
        p.frontHand = guard.frontHand + Point{0, -sink * 0.8};
        p.backHand = guard.backHand + Point{0, -sink * 0.6};
        p.flutter = t;
        return p;
    }), stance));

    list.push_back(named("holding", 0.12, true, cycle(4, [&](double t) {
        Pose p = fromGuard(stance, {0, -stance.breathe * (1 - std::cos(tau * t)) / 2}, -2);
        // The same hand positions as the overhead gait, so a held object stays put over the
        // shoulders when walking starts.
        p.frontHand = {5, 33};
        p.backHand = {1, 34};
        p.flutter = t;
        return p;
    }), stance));

    list.push_back(named("walking", 0.08, true, cycle(8, [&](double t) {
        return gait(stance, t, stance.walkStride, 7, stance.walkLean, 2, false);
    }), stance));
    list.push_back(named("hold_walking", 0.08, true, cycle(8, [&](double t) {
        return gait(stance, t, stance.walkStride * 0.8, 6, -2, 2, true);
    }), stance));
    list.push_back(named("running", 0.07, true, cycle(6, [&](double t) {
        Pose p = gait(stance, t, stance.walkStride * 1.7, 15, stance.runLean, 3, false);
        const double swing = std::sin(tau * t);
        // Replaces the arm swing from gait(). At a swing of 1 the front foot is forward and the
        // front hand is back at {-10, -8}; at -1 it is at {18, -20}.
        p.frontHand = {4 - swing * 14, -14 + swing * 6};
        p.backHand = {4 + swing * 14, -14 - swing * 6};
        p.hip.y += 2;
        return p;
    }), stance));

    // Jump: push off, tuck at the top, reach for the ground on the way down.
    Pose takeOff = fromGuard(stance, {0, 4}, 4);
    // Half the build's width is where the pelvis stands, so foot positions are written as
    // distances from it and suit different builds.
    takeOff.frontFoot = {build.width / 2 + 2, 0};
    takeOff.backFoot = {build.width / 2 - 6, 2};
    takeOff.frontHand = {10, 20};
    takeOff.backHand = {-6, 16};
    Pose tuck = fromGuard(stance, {0, 10}, 8);
    tuck.frontFoot = {build.width / 2 + 14, 20};
    tuck.backFoot = {build.width / 2 - 2, 14};
    tuck.frontHand = {16, 0};
    tuck.backHand = {8, 4};
    Pose reachDown = fromGuard(stance, {0, 6}, 2);
    reachDown.frontFoot = {build.width / 2 + 10, 6};
    reachDown.backFoot = {build.width / 2 - 8, 2};
    reachDown.frontHand = {18, 8};
    reachDown.backHand = {-10, 10};
    // Six frames: the exact key poses fall on frames 0, 2 and 4, and frame 5 repeats the last one.
    list.push_back(named("jump", 0.075, false, keys({{takeOff, 2}, {tuck, 2}, {reachDown, 2}}), stance));

    // Hit: the head snaps back, then the guard comes back up.
    Pose struck = fromGuard(stance, {-4, -2}, -14);
    // A positive tilt tips the head back, on top of the backward lean.
    struck.headTilt = 22;
    struck.frontHand = {-6, -14};
    struck.backHand = {-14, -10};
    struck.eyesClosed = true;
    list.push_back(named("hit", 0.06, false, keys({{struck, 2}, {fromGuard(stance, {-2, -1}, -6), 1}}), stance));

    Pose flung = lying(build, 35, 34);
    flung.frontHand = {-10, 20};
    flung.backHand = {-20, 12};
    flung.eyesClosed = true;
    // Copying keeps the height and feet the same, so just the turn and the front hand change
    // between the two keys.
    Pose flungMore = flung;
    flungMore.turn = 55;
    flungMore.frontHand = {6, 26};
    list.push_back(named("airHit", 0.07, false, keys({{flung, 2}, {flungMore, 1}}), stance));

    Pose launched = lying(build, 25, 30);
    launched.frontHand = {-4, 24};
    launched.backHand = {-16, 18};
    launched.frontFoot.x += 14;
    launched.frontFoot.y += 10;
    Pose sailing = lying(build, 60, 26);
    sailing.frontHand = {4, 26};
    list.push_back(named("knockdown", 0.08, false, keys({{launched, 2}, {sailing, 2}}), stance));

    // Down: land flat on the back with a small bounce, then lie still.
    Pose landing = lying(build, 80, 6);
    Pose flat = lying(build, 90, 0);
    flat.squash = 0.92;
    Pose bounce = lying(build, 86, 4);
    // Keys of one frame leave no room for easing, so these four poses appear exactly as set, which
    // gives the landing its snap.
    list.push_back(named("down", 0.07, false, keys({{landing, 1}, {flat, 1}, {bounce, 1}, {lying(build), 1}}), stance));

    // Get up: roll to sitting, push off a hand, rise into the guard.
    Pose sitting = lying(build, 45, 0);
    sitting.eyesClosed = false;
    sitting.backHand = {-14, -26};
    Pose kneel = fromGuard(stance, {-2, -18}, 18);
    kneel.frontFoot = {build.width / 2 + 12, 0};
    kneel.backFoot = {build.width / 2 - 10, 0};
    kneel.backHand = {4, -34};
    kneel.frontHand = {12, -20};
    // Ends on the guard, which is also the pose of the first standing frame.
    list.push_back(named("situp", 0.08, false, keys({{lying(build), 1}, {sitting, 2}, {kneel, 2}, {guard, 1}}), stance));

    Pose cover = fromGuard(stance, {-3, -1}, -6);
    cover.frontHand = {12, 14};
    cover.backHand = {14, 10};
    cover.headTilt = -8;
    list.push_back(named("block", 0.05, false, keys({{cover, 3}, {guard, 1}}), stance));

    // Throw: the object goes back over the head, then the arms whip forward.
    Pose loaded = fromGuard(stance, {-3, 0}, -10);
    loaded.frontHand = {-6, 32};
    loaded.backHand = {-10, 30};
    Pose release = fromGuard(stance, {5, -2}, 16);
    release.frontHand = {30, 10};
    release.backHand = {26, 6};
    release.frontFoot.x += 6;
    list.push_back(named("throwing", 0.05, false, keys({{loaded, 2}, {release, 3}, {guard, 1}}), stance));
    return list;
}

CharacterArt assemble(std::string fileName, std::string framePrefix, const Build& build, const Stance& stance,
                      const std::vector<std::vector<Movement>>& groups, std::vector<Combo> combos) {
    CharacterArt art{std::move(fileName), std::move(framePrefix), build, basicMovements(build, stance), std::move(combos)};
    // Groups are appended in the order given, after the basic movements.
    for (const auto& group : groups) art.movements.insert(art.movements.end(), group.begin(), group.end());
    return art;
}

Movement blow(const Stance& stance, const Blow& b) {
    const Pose guard = stance.guard;
    Movement m;
    m.name = b.name;
    m.frameDelay = b.frameDelay / stance.speed;
    const Timing& t = b.timing;
    // With timing 3, 2, 2, 4 the guard starts at frame 0, the wind-up pose at 3, the strike at 5,
    // and the final guard is frame 11. Listing the strike twice holds it, since easing between
    // equal poses changes nothing; the second one then eases back to the guard.
    m.frames = keys({{guard, t.windup}, {b.windup, t.strike}, {b.strike, t.hold}, {b.strike, t.recover}, {guard, 1}});
    m.windows.push_back(b.window);
    // Opens one frame before the full strike, while the limb is still on its way, and closes on
    // the last held frame: 4 to 6 for timing 3, 2, 2, 4. Any start and end set by the caller are
    // replaced.
    m.windows.back().start = t.windup + t.strike - 1;
    m.windows.back().end = t.windup + t.strike + t.hold - 1;
    m.striker = b.striker;
    m.reach = b.reach;
    m.move = b.move;
    // The body starts to travel on the frame that shows the full wind-up pose.
    m.moveStart = t.windup;
    return m;
}

}  // namespace assetgen::content::characters
