/*
 * Turns a pose into joint positions and paints the figure with cairo. solve() places the spine,
 * finds elbows and knees from the wanted hand and foot positions, then applies turn and squash;
 * the resulting skeleton feeds both bodyBounds() and drawFigure(). Character space has y up with
 * the ground at 0 and the figure facing +x, while the canvas has y down, so Painter sends points
 * through the view and flips angles. Painting also reads the pose, so the skeleton must come from
 * that same pose and build. mix() supplies the in-between poses, and drawSmear() paints a motion
 * trail on its own.
 */
#include "content/characters/Rig.h"

#include <algorithm>
#include <cmath>

#include "core/Palette.h"

namespace assetgen::content::characters {
namespace {

// Multiply by this to get radians, divide by it to get degrees.
constexpr double degree = M_PI / 180;

// Measured clockwise from up, unlike angleOf(), which goes counter-clockwise from +x: along(10,
// 90) is {10, 0}.
Point along(double length, double degrees) {  // 0 = up, positive leans forward
    return {length * std::sin(degrees * degree), length * std::cos(degrees * degree)};
}

// Positive degrees turn counter-clockwise with y up, so 90 takes a point above the centre to
// behind it: the figure falls on its back.
Point rotate(Point p, Point about, double degrees) {
    const double c = std::cos(degrees * degree), s = std::sin(degrees * degree);
    const Point d = p - about;
    return {about.x + d.x * c - d.y * s, about.y + d.x * s + d.y * c};
}

double length(Point p) { return std::hypot(p.x, p.y); }
double angleOf(Point p) { return std::atan2(p.y, p.x) / degree; }

// The end is where the limb really gets to, which differs from the target when that is out of
// range.
struct Joint {
    Point middle, end;
};

// Two-bone inverse kinematics; `bend` +1 puts the middle joint counter-clockwise of the line.
Joint reach(Point root, Point target, double first, double second, double bend) {
    Point toTarget = target - root;
    double distance = length(toTarget);
    // The margins keep a limb from folding up or locking fully straight. Bones of 24 and 23 reach
    // from 1.5 to 46.8 points. The shorter bone must be at least 0.35 long, or the limits cross
    // and the clamp below is undefined.
    const double shortest = std::abs(first - second) + 0.5, longest = first + second - 0.2;
    const double clamped = std::clamp(distance, shortest, longest);
    // A target on the root gives no direction, so the limb points straight down; a distance of 1
    // keeps the division below from blowing up. The clamped length was taken earlier and stays at
    // the shortest reach.
    if (distance < 1e-6) toTarget = {0, -1}, distance = 1;
    const Point direction = toTarget * (1 / distance);
    // A target out of range is approached along the same line: a hand offset of {22, 46} is 51
    // points away and stops at 46.8 with the bones above.
    const Point end = root + direction * clamped;
    // Law of cosines for the angle at the root between the first bone and the line to the end. Two
    // bones of 30 spanning 30 give 0.5, so 60 degrees. The outer clamp keeps rounding from handing
    // acos a value it has no answer for.
    const double cosine = std::clamp((first * first + clamped * clamped - second * second) / (2 * first * clamped), -1.0, 1.0);
    // For a leg pointing straight down, -90 degrees, a bend of +1 and that angle of 60 give -30,
    // so the knee goes forward; -1 sends an elbow backward.
    const double angle = angleOf(direction) + bend * std::acos(cosine) / degree;
    return {root + Point{first * std::cos(angle * degree), first * std::sin(angle * degree)}, end};
}

}  // namespace

// Blends the numeric fields linearly from a at t = 0 to b at t = 1. Angles are not wrapped, so a
// turn from 90 to 45 passes through 67.5.
Pose mix(const Pose& a, const Pose& b, double t) {
    auto m = [t](double x, double y) { return x + (y - x) * t; };
    auto mp = [t](Point x, Point y) { return draw::lerp(x, y, t); };
    // Fields not blended below, such as eyesClosed and aiming, switch over at the halfway point,
    // with exactly 0.5 taking b. A new numeric field needs its own line here or it will jump.
    Pose p = t < 0.5 ? a : b;
    p.hip = mp(a.hip, b.hip);
    p.lean = m(a.lean, b.lean);
    p.headTilt = m(a.headTilt, b.headTilt);
    p.frontHand = mp(a.frontHand, b.frontHand);
    p.backHand = mp(a.backHand, b.backHand);
    p.frontFoot = mp(a.frontFoot, b.frontFoot);
    p.backFoot = mp(a.backFoot, b.backFoot);
    p.turn = m(a.turn, b.turn);
    p.squash = m(a.squash, b.squash);
    p.flutter = m(a.flutter, b.flutter);
    return p;
}

// Gives the solved position, after reach limits, turn and squash, not the one the pose asked for.
Point Skeleton::at(Extremity e) const {
    switch (e) {
        case Extremity::frontHand: return frontHandPos;
        case Extremity::backHand: return backHandPos;
        case Extremity::frontFoot: return frontFootPos;
        case Extremity::backFoot: return backFootPos;
        case Extremity::head: return headCentre;
    }
    // Reached just for a value outside the cases above.
    return pelvis;
}

// The order matters: the limbs are solved on the upright body, then the finished joints are turned
// and last squashed, so bends keep their shape in a fall and the squash always presses toward the
// ground.
Skeleton solve(const Build& b, const Pose& pose) {
    Skeleton s;
    s.pelvis = Point{b.width / 2, restHipHeight(b)} + pose.hip;
    s.neck = s.pelvis + along(b.torsoLength, pose.lean);
    // The tilt is subtracted because lean counts forward and tilt counts backward. The extra 2.5
    // points leave a short neck below the skull.
    s.headCentre = s.neck + along(b.headRadius + 2.5, pose.lean - pose.headTilt);
    // The shoulders sit 4 points down the spine from the neck and 2 points to either side of it,
    // turning with the lean.
    const Point shoulderDrop = along(-4, pose.lean);
    s.frontShoulder = s.neck + shoulderDrop + along(2, pose.lean + 90);
    s.backShoulder = s.neck + shoulderDrop + along(-2, pose.lean + 90);
    s.frontHip = s.pelvis + Point{2, 0};
    s.backHip = s.pelvis + Point{-2, 0};
    // Hands are targets relative to their own shoulder, so they follow the torso.
    const Joint frontArm = reach(s.frontShoulder, s.frontShoulder + pose.frontHand, b.upperArm, b.foreArm, -1);
    const Joint backArm = reach(s.backShoulder, s.backShoulder + pose.backHand, b.upperArm, b.foreArm, -1);
    // Foot positions describe the sole, but the leg ends at the ankle; without this a foot at
    // height 0 would sink into the ground.
    const Point sole{0, ankleHeight(b)};
    const Joint frontLeg = reach(s.frontHip, pose.frontFoot + sole, b.thigh, b.shin, 1);
    const Joint backLeg = reach(s.backHip, pose.backFoot + sole, b.thigh, b.shin, 1);
    s.frontElbow = frontArm.middle, s.frontHandPos = frontArm.end;
    s.backElbow = backArm.middle, s.backHandPos = backArm.end;
    s.frontKnee = frontLeg.middle, s.frontFootPos = frontLeg.end;
    s.backKnee = backLeg.middle, s.backFootPos = backLeg.end;
    // A turn is counter-clockwise and a lean clockwise, so they combine with opposite signs: no
    // lean and a turn of 90 gives -90. The head and the carried props use this total.
    s.lean = pose.lean + pose.turn * -1;
    s.squash = pose.squash;

    // The joints that turn and squash together. The pelvis is left out because it is the pivot; a
    // joint added to the skeleton has to be added here too.
    Point* points[] = {&s.neck, &s.headCentre, &s.frontShoulder, &s.backShoulder, &s.frontElbow, &s.backElbow,
                       &s.frontHandPos, &s.backHandPos, &s.frontHip, &s.backHip, &s.frontKnee, &s.backKnee,
                       &s.frontFootPos, &s.backFootPos};
    for (Point* p : points) *p = rotate(*p, s.pelvis, pose.turn);
    if (pose.squash != 1) {
        // A squash of 0.92 lowers heights to 92% and widens the body by 4.8%, which hints at kept
        // volume.
        const double widen = 1 + (1 - pose.squash) * 0.6;
        // Heights shrink toward the ground, widths grow around the pelvis.
        for (Point* p : points) *p = {s.pelvis.x + (p->x - s.pelvis.x) * widen, p->y * pose.squash};
        s.pelvis.y *= pose.squash;
    }
    return s;
}

// The box covers head, neck, knees and feet. Elbows and hands are left out, so a punch does not
// stretch the body box, though a kick does.
Bounds bodyBounds(const Build& b, const Skeleton& s) {
    Bounds r{s.pelvis.x, s.pelvis.y, s.pelvis.x, s.pelvis.y};
    auto grow = [&](Point p, double pad) {
        r.left = std::min(r.left, p.x - pad), r.right = std::max(r.right, p.x + pad);
        r.bottom = std::min(r.bottom, p.y - pad), r.top = std::max(r.top, p.y + pad);
    };
    grow(s.headCentre, b.headRadius + 1);
    for (Point p : {s.neck, s.frontKnee, s.backKnee, s.frontFootPos, s.backFootPos}) grow(p, b.limb / 2 + 1);
    // The body is never narrower than its standing width, so walking into it stops at its front.
    const double centre = (r.left + r.right) / 2, half = std::max((r.right - r.left) / 2, b.width * 0.3);
    // Extra width is shared equally around the middle of the measured box. For a build 72 wide,
    // each half is at least 21.6.
    r.left = centre - half, r.right = centre + half;
    // Lowers the bottom by 3 points but never below the ground.
    r.bottom = std::max(0.0, r.bottom - 3);
    return r;
}

namespace {

// Holds references to the caller's objects for the length of one paint, so it must not outlive
// them. Methods that move or rotate the canvas save and restore it, leaving the next part to start
// from the same state.
struct Painter {
    cairo_t* cr;
    const Build& b;
    const Pose& pose;
    const Skeleton& s;
    const View& view;

    Point v(Point p) const { return view(p); }
    // A direction in character space turned into an angle on the canvas (y down).
    static double canvasAngle(Point from, Point to) { return std::atan2(-(to.y - from.y), to.x - from.x) / degree; }

    // The rectangle is drawn around the origin so that it rotates about its own centre. The
    // degrees are canvas degrees, clockwise on screen.
    void block(Point centre, double w, double h, double degrees, const Color& color, double radius) const {
        cairo_save(cr);
        const Point c = v(centre);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, degrees * degree);
        draw::shape(cr, draw::roundedRect(-w / 2, -h / 2, w, h, radius), {color, 1.5, 1.5});
        cairo_restore(cr);
    }

    void leg(Point hip, Point knee, Point foot, double shade) const {
        const Color pants = b.outfit.pants.darker(shade);
        draw::limb(cr, {v(hip), v(knee), v(foot)}, b.limb * 1.05, pants);
        // A shoe on the ground stands flat; in the air it points square to the shin.
        const double shin = canvasAngle(knee, foot);
        // Rises from 0 at standing height to 1 when the ankle is 10 points higher. A body turned
        // by more than 20 degrees counts as airborne, since flat shoes would look wrong on someone
        // lying down.
        const double lifted = std::abs(pose.turn) > 20 ? 1 : std::clamp((foot.y - ankleHeight(b)) / 10, 0.0, 1.0);
        // A vertical shin has a canvas angle of 90, hence the subtraction. A shin at 130 with the
        // ankle 5 points up gives a toe angle of 20.
        const double toe = (shin - 90) * lifted;
        // The shoe sits forward of the ankle and below it; polar() works in canvas degrees (y down).
        const Point toeShift = draw::polar({}, 3.5, toe) + draw::polar({}, ankleHeight(b) - 4.2, toe + 90);
        // The shift was worked out with y down, so its y is negated before joining a point with y
        // up.
        block(foot + Point{toeShift.x, -toeShift.y}, 12, 6.5, toe, b.outfit.shoes.darker(shade), 3);
    }

    void arm(Point shoulder, Point elbow, Point hand, double shade, bool front) const {
        const Color skin = b.outfit.skin.darker(shade);
        draw::limb(cr, {v(shoulder), v(elbow), v(hand)}, b.limb * 0.92, skin);
        // A short sleeve over the upper arm.
        draw::limb(cr, {v(shoulder), v(draw::lerp(shoulder, elbow, b.suit ? 1.0 : 0.5))}, b.limb * 1.2,
                   b.outfit.shirt.darker(shade));
        // The jacket sleeve stops at 70% of the forearm, leaving the wrist bare.
        if (b.suit) draw::limb(cr, {v(elbow), v(draw::lerp(elbow, hand, 0.7))}, b.limb * 1.1, b.outfit.shirt.darker(shade));
        const double forearm = canvasAngle(elbow, hand);
        // Held things are painted before the fist, so the fingers cover the grip.
        if (front && b.prop == Prop::pipe) pipe(hand, forearm);
        if (front && pose.bottle) bottle(hand, forearm);
        block(hand, 9, 9, forearm, b.outfit.gloves.darker(shade), 3);
    }

    void pipe(Point hand, double forearm) const {
        // Held like a bat: it leaves the fist along the forearm and a little upward.
        cairo_save(cr);
        const Point h = v(hand);
        cairo_translate(cr, h.x, h.y);
        // Negative canvas angles turn upward: a level forearm, at 0, holds the pipe raised by 35
        // degrees.
        cairo_rotate(cr, (forearm - 35) * degree);
        const Color steel = Color::hex(0x9aa3b8);
        // The origin is the fist, so 6 points stick out behind it and 40 in front; the darker end
        // piece overlaps the tip.
        draw::shape(cr, draw::roundedRect(-6, -2.6, 46, 5.2, 2.6), {steel, 1.5, 1.5, 0.5});
        draw::shape(cr, draw::roundedRect(36, -3.6, 6, 7.2, 1.5), {steel.darker(0.2), 1.2, 0});
        cairo_restore(cr);
    }

    void bottle(Point hand, double forearm) const {
        cairo_save(cr);
        const Point h = v(hand);
        cairo_translate(cr, h.x, h.y);
        cairo_rotate(cr, (forearm - 90) * degree);
        // The parts lie along one local axis, body from -16 to -2, neck from -21 to -15 and the
        // glow at -23, so they stay joined however the hand turns.
        draw::shape(cr, draw::roundedRect(-4.5, -16, 9, 14, 3), {Color::hex(0x4f9a5b, 0.95), 1.4, 1.5, 0.5});
        draw::shape(cr, draw::roundedRect(-1.8, -21, 3.6, 6, 1), {Color::hex(0xd8cfb0), 1, 0});
        draw::glow(cr, {0, -23}, 6, palette::lamp);
        draw::shape(cr, draw::circle({0, -23}, 2), {palette::glow, 0, 0});
        cairo_restore(cr);
    }

    // Built from the neck and pelvis after turn and squash, so the outline, collar, tie and belt
    // follow the body without an angle of their own.
    void torso() const {
        const Point up = s.neck - s.pelvis;
        const double len = length(up);
        // The neck and pelvis must not coincide, as the length is a divisor. An upright axis of
        // {0, 1} gives a side of {1, 0}.
        const Point axis = up * (1 / len), side{axis.y, -axis.x};  // side points forward (+x when upright)
        const double chest = b.chest / 2, waist = b.waist / 2;
        const Point topFront = s.neck + side * chest - axis * 1, topBack = s.neck - side * chest - axis * 1;
        const Point lowFront = s.pelvis + side * waist, lowBack = s.pelvis - side * waist;
        // Pushing the front out a little more than the back, 60% of the way up, rounds the chest.
        const Point midFront = draw::lerp(lowFront, topFront, 0.6) + side * 1.5;
        const Point midBack = draw::lerp(lowBack, topBack, 0.6) - side * 1;
        draw::shape(cr, draw::blob({v(topBack), v(topFront), v(midFront), v(lowFront), v(lowBack), v(midBack)}),
                    {b.outfit.shirt, 1.75, 3});
        if (b.suit) {  // shirt collar and tie
            const Point collar = s.neck - axis * 2;
            draw::shape(cr, draw::polygon({v(collar + side * 4), v(collar - side * 1), v(collar - axis * 9 + side * 2)}),
                        {palette::white, 1, 0});
            draw::shape(cr, draw::polygon({v(collar + side * 1.5), v(collar - axis * 4 + side * 3),
                                           v(collar - axis * 16 + side * 2.5), v(collar - axis * 4 + side * 0.5)}),
                        {b.outfit.accent, 1.2, 0});
        }
        // Belt.
        draw::limb(cr, {v(lowBack + axis * 2), v(lowFront + axis * 2)}, 3.2, b.outfit.pants.darker(0.3), 1);
    }

    Point headLocal(double x, double y) const {  // head space: x forward, y up, in head radii
        // The sign flips because rotate() turns counter-clockwise. Lying with a turn of 90, the
        // angle is 90 and a point in front of the face ends up above it.
        const double angle = -(s.lean - pose.headTilt);
        return rotate(s.headCentre + Point{x * b.headRadius, y * b.headRadius}, s.headCentre, angle);
    }

    void head() const {
        const double r = b.headRadius;
        // Spiky hair is painted in two passes around the skull: the crown goes behind it and the
        // fringe in front.
        if (b.headwear == Headwear::spikyHair) spikes(true);
        draw::shape(cr, draw::circle(v(s.headCentre), r), {b.outfit.skin, 1.75, 2.5});
        if (b.headwear == Headwear::spikyHair) spikes(false);
        if (b.headwear == Headwear::slickHair)
            draw::shape(cr, draw::blob({v(headLocal(-1.05, 0.1)), v(headLocal(-0.7, 0.85)), v(headLocal(0.2, 1.08)),
                                        v(headLocal(0.85, 0.55)), v(headLocal(0.3, 0.62)), v(headLocal(-0.5, 0.4))}),
                        {b.outfit.hair, 1.4, 1.5});
        // The face goes over the slick hair and the fringe, and the headgear below goes over the
        // face.
        face();
        if (b.headwear == Headwear::headband) headband(r);
        if (b.headwear == Headwear::cap) cap();
        if (b.headwear == Headwear::mask) mask();
        if (b.sunglasses) sunglasses();
    }

    void face() const {
        const Color dark = palette::ink;
        if (b.headwear == Headwear::mask) return;
        // Two crossing strokes stand for the closed eye, and the early return drops the brow and
        // mouth as well.
        if (pose.eyesClosed) {
            draw::limb(cr, {v(headLocal(0.35, 0.2)), v(headLocal(0.62, 0.05))}, 1.3, dark, 0);
            draw::limb(cr, {v(headLocal(0.35, 0.0)), v(headLocal(0.62, 0.15))}, 1.3, dark, 0);
            return;
        }
        // Sunglasses hide the eye and brow, leaving just the mouth to paint.
        if (!b.sunglasses) {
            draw::shape(cr, draw::ellipse(v(headLocal(0.5, 0.12)), 1.5, 2.2), {dark, 0, 0});
            draw::limb(cr, {v(headLocal(0.3, 0.42)), v(headLocal(0.72, 0.33))}, 1.4, dark, 0);  // brow
        }
        draw::limb(cr, {v(headLocal(0.45, -0.45)), v(headLocal(0.75, -0.4))}, 1.2, b.outfit.skin.darker(0.5), 0);
    }

    void headband(double r) const {
        const Color band = b.outfit.accent;
        draw::limb(cr, {v(headLocal(-0.98, 0.52)), v(headLocal(0, 0.72)), v(headLocal(0.92, 0.5))}, 4.2, band, 1.1);
        // Two trailing ends flutter behind the knot.
        const Point knot = headLocal(-0.98, 0.52);
        for (int end = 0; end < 2; ++end) {
            std::vector<Point> tail{v(knot)};
            for (int i = 1; i <= 4; ++i) {
                // The sway grows from 1.8 points at the first step to 3.6 at the fourth, so the
                // loose end moves most. Each step is offset in phase, which makes the wave run
                // along the band.
                const double wave = std::sin((pose.flutter + i * 0.22 + end * 0.3) * 2 * M_PI) * (1.2 + i * 0.6);
                // These offsets are not turned with the head, so the ends trail backward and hang
                // down whatever its tilt.
                tail.push_back(v(knot + Point{-i * r * 0.42, -i * (1.6 + end * 1.6) + wave}));
            }
            draw::limb(cr, tail, 3, band.darker(end * 0.15), 1);
        }
    }

    void spikes(bool behind) const {
        // Spiky hair swept back: a crown of points over the top and the back of the head.
        std::vector<Point> hair;
        const int count = 6;
        // Seven base points from 20 to 170 degrees, 25 degrees apart, with a tip between
        // neighbours; the last base point therefore adds no tip.
        for (int i = 0; i <= count; ++i) {
            const double a = 20 + i * 150.0 / count;  // from the forehead over the top to the back
            const double wave = std::sin((pose.flutter + i * 0.17) * 2 * M_PI) * 0.06;
            hair.push_back(headLocal(std::cos(a * degree) * 0.95, std::sin(a * degree) * 0.95));
            if (i < count) {
                const double tip = a + 150.0 / count / 2;
                // Tips alternate between 1.55 and 1.8 head radii, and the wave stirs them by up to
                // 0.06.
                const double reach = 1.55 + (i % 2) * 0.25 + wave;
                hair.push_back(headLocal(std::cos(tip * degree) * reach - 0.35, std::sin(tip * degree) * reach * 0.9));
            }
        }
        // Closes the outline through two points inside the head, where the skull painted
        // afterwards hides the edge.
        hair.push_back(headLocal(-0.6, -0.2));
        hair.push_back(headLocal(0.2, 0.3));
        std::vector<Point> canvas;
        for (Point p : hair) canvas.push_back(v(p));
        if (behind) draw::shape(cr, draw::polygon(canvas), {b.outfit.hair, 1.6, 2, 0.3});
        else draw::shape(cr, draw::polygon({v(headLocal(0.15, 0.95)), v(headLocal(0.95, 0.55)), v(headLocal(0.5, 0.55)),
                                            v(headLocal(0.62, 0.25)), v(headLocal(0.1, 0.55))}),
                         {b.outfit.hair, 1.2, 0});
    }

    void cap() const {
        draw::shape(cr, draw::blob({v(headLocal(-1.02, 0.25)), v(headLocal(-0.7, 0.85)), v(headLocal(0.1, 1.1)),
                                    v(headLocal(0.85, 0.6)), v(headLocal(0.9, 0.3))}),
                    {b.outfit.accent, 1.5, 2});
        // The peak comes after the crown to overlap its front edge, reaching about half a head
        // radius beyond the face.
        draw::shape(cr, draw::blob({v(headLocal(0.55, 0.42)), v(headLocal(1.55, 0.28)), v(headLocal(1.5, 0.16)),
                                    v(headLocal(0.6, 0.24))}),
                    {b.outfit.accent.darker(0.25), 1.3, 0});
    }

    void mask() const {
        // Goggles and a respirator with a round filter.
        draw::shape(cr, draw::roundedRect(v(headLocal(0.15, 0.38)).x - 1, v(headLocal(0.15, 0.38)).y - 3.5, 10, 7, 3),
                    {Color::hex(0x2a3040), 1.3, 0});
        // The lens and filter sizes are in points but their centres are in head radii, so a larger
        // head moves them apart without enlarging them.
        draw::shape(cr, draw::circle(v(headLocal(0.62, 0.22)), 3), {palette::neonLime.mix(palette::lamp, 0.5), 1, 1});
        draw::shape(cr, draw::blob({v(headLocal(0.05, -0.15)), v(headLocal(0.85, -0.05)), v(headLocal(1.0, -0.55)),
                                    v(headLocal(0.5, -0.95)), v(headLocal(0.05, -0.7))}),
                    {Color::hex(0x4b5160), 1.4, 1.5});
        draw::shape(cr, draw::circle(v(headLocal(0.95, -0.55)), 3.4), {Color::hex(0x6d7486), 1.2, 1});
        draw::limb(cr, {v(headLocal(-1.0, 0.2)), v(headLocal(0.1, 0.3))}, 2, Color::hex(0x2a3040), 0.8);
    }

    void sunglasses() const {
        draw::shape(cr, draw::blob({v(headLocal(0.1, 0.32)), v(headLocal(1.02, 0.3)), v(headLocal(0.95, 0.02)),
                                    v(headLocal(0.55, -0.02)), v(headLocal(0.2, 0.1))}),
                    {Color::hex(0x1a1c2c), 1.2, 0});
        draw::limb(cr, {v(headLocal(0.45, 0.22)), v(headLocal(0.75, 0.22))}, 1.1, palette::neonCyan.withAlpha(0.9), 0);
        // The side arm of the glasses, running from the lens to the back of the head.
        draw::limb(cr, {v(headLocal(-0.9, 0.28)), v(headLocal(0.2, 0.25))}, 1.6, Color::hex(0x1a1c2c), 0.6);
    }

    void scarf() const {
        const Color blue = b.outfit.accent;
        const Point axis = (s.neck - s.pelvis) * (1 / length(s.neck - s.pelvis));
        const Point wrap = s.neck - axis * 1.5;
        std::vector<Point> tail{v(wrap + Point{-3, 0})};
        for (int i = 1; i <= 5; ++i) {
            // The sway grows to 4.5 points at the fifth step, and a whole turn of flutter brings
            // the same shape back.
            const double wave = std::sin((pose.flutter + i * 0.2) * 2 * M_PI) * (1 + i * 0.7);
            tail.push_back(v(wrap + Point{-3 - i * 5.1, -i * 2.2 + wave}));
        }
        draw::limb(cr, tail, 5, blue.darker(0.12), 1.2);
        // The wrap is painted after the tail to cover the place where it starts.
        draw::limb(cr, {v(wrap + Point{-5, 0.5}), v(wrap + Point{5, 0.8})}, 7, blue, 1.3);
    }

    void fuelTank() const {
        const Point axis = (s.neck - s.pelvis) * (1 / length(s.neck - s.pelvis));
        const Point side{axis.y, -axis.x};
        // 60% of the way up the spine and 11 points behind it, so the tanks stay on the back as
        // the body turns.
        const Point centre = draw::lerp(s.pelvis, s.neck, 0.6) - side * 11;
        cairo_save(cr);
        const Point c = v(centre);
        cairo_translate(cr, c.x, c.y);
        // A positive canvas rotation is clockwise, the same sense as a forward lean, so no sign
        // change is needed.
        cairo_rotate(cr, s.lean * degree);
        for (double dx : {-3.0, 3.0})
            draw::shape(cr, draw::roundedRect(dx - 4.5, -15, 9, 30, 4.5), {b.outfit.accent, 1.5, 2});
        draw::shape(cr, draw::roundedRect(-7, -3, 14, 4, 1.5), {Color::hex(0x3a3f52), 1.2, 0});
        cairo_restore(cr);
    }

    void bazooka() const {
        const Color tube = Color::hex(0x56604a);
        cairo_save(cr);
        if (pose.aiming) {
            // On the front shoulder, pointing where the front hand points.
            const Point at = v(s.frontShoulder + Point{0, 4});
            cairo_translate(cr, at.x, at.y);
            // Takes a quarter of the arm's angle, so the tube stays nearly level: an arm 20
            // degrees below level tips it by 5.
            cairo_rotate(cr, canvasAngle(s.frontShoulder, s.frontHandPos) * degree * 0.25);
            draw::shape(cr, draw::roundedRect(-26, -6.5, 66, 13, 4), {tube, 1.75, 2.5});
            draw::shape(cr, draw::roundedRect(36, -8.5, 8, 17, 2), {tube.darker(0.25), 1.5, 0});
            draw::shape(cr, draw::roundedRect(-30, -7.5, 7, 15, 2), {tube.darker(0.25), 1.5, 0});
            draw::shape(cr, draw::roundedRect(4, 5, 5, 9, 1.5), {tube.darker(0.3), 1.2, 0});
        } else {
            // Slung across the back.
            const Point at = v(draw::lerp(s.pelvis, s.neck, 0.65) + Point{-12, 0});
            cairo_translate(cr, at.x, at.y);
            // At no lean the tube's wider end points up and forward at 60 degrees, and it swings
            // with the torso.
            cairo_rotate(cr, (-60 + s.lean) * degree);
            draw::shape(cr, draw::roundedRect(-28, -6, 56, 12, 4), {tube, 1.75, 2.5});
            draw::shape(cr, draw::roundedRect(22, -7.5, 7, 15, 2), {tube.darker(0.25), 1.5, 0});
        }
        cairo_restore(cr);
    }

    // Paints from far to near. The back limbs are darkened for depth, a slung weapon or tank lies
    // under the body, and the front arm comes last. An aimed bazooka goes over the head but under
    // the front arm, so the hand appears to hold it.
    void paint() const {
        if (b.prop == Prop::fuelTank) fuelTank();
        if (b.prop == Prop::bazooka && !pose.aiming) bazooka();
        arm(s.backShoulder, s.backElbow, s.backHandPos, 0.28, false);
        leg(s.backHip, s.backKnee, s.backFootPos, 0.28);
        torso();
        leg(s.frontHip, s.frontKnee, s.frontFootPos, 0);
        if (b.scarf) scarf();
        head();
        if (b.prop == Prop::bazooka && pose.aiming) bazooka();
        arm(s.frontShoulder, s.frontElbow, s.frontHandPos, 0, true);
    }
};

}  // namespace

void drawFigure(cairo_t* cr, const Build& build, const Pose& pose, const Skeleton& s, const View& view) {
    Painter{cr, build, pose, s, view}.paint();
}

void drawSmear(cairo_t* cr, Point from, Point to, double radius, const View& view, const Color& color) {
    const Point a = view(from), c = view(to);
    const Point d = c - a;
    const double distance = length(d);
    // Skips movements too short to show, which also keeps the division by the distance below away
    // from zero.
    if (distance < 4) return;
    const Point n{-d.y / distance, d.x / distance};
    cairo_save(cr);
    cairo_pattern_t* fade = cairo_pattern_create_linear(a.x, a.y, c.x, c.y);
    cairo_pattern_add_color_stop_rgba(fade, 0, color.r, color.g, color.b, 0);
    // The trail starts fully transparent and reaches 55% of the colour's own opacity at the limb's
    // current end.
    cairo_pattern_add_color_stop_rgba(fade, 1, color.r, color.g, color.b, color.a * 0.55);
    cairo_set_source(cr, fade);
    // A triangle with its point at the start and a base of twice the radius at the end.
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, c.x + n.x * radius, c.y + n.y * radius);
    cairo_line_to(cr, c.x - n.x * radius, c.y - n.y * radius);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The context keeps its own reference to the pattern, so this releases just the one created
    // here.
    cairo_pattern_destroy(fade);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    draw::setColor(cr, palette::white.withAlpha(0.85));
    for (int i = -1; i <= 1; ++i) {
        const Point shift = n * (i * radius * 0.7);
        // The middle streak starts 25% along the path and the outer two at 40%; they stop together
        // at 80%, short of the limb.
        const Point start = draw::lerp(a, c, 0.25 + 0.15 * std::abs(i)) + shift, end = draw::lerp(a, c, 0.8) + shift;
        cairo_set_line_width(cr, 1.4);
        cairo_move_to(cr, start.x, start.y);
        cairo_line_to(cr, end.x, end.y);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace assetgen::content::characters
