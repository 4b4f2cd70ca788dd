#pragma once

#include <cairo.h>

#include <vector>

#include "core/Color.h"
#include "core/Draw.h"

// The stick-fighter figure: proportions and looks (a Build), a pose, the skeleton solved from
// both, and the drawing. Character space has its origin on the ground at the character's back
// edge, x pointing the way it faces, y up, in points.
namespace assetgen::content::characters {

using draw::Point;

enum class Headwear { none, headband, spikyHair, cap, slickHair, mask };
enum class Prop { none, pipe, fuelTank, bazooka };

struct Outfit {
    Color skin, shirt, pants, shoes, gloves;
    Color accent;     // headband, scarf, cap, tie, tank
    Color hair;
};

struct Build {
    double width = 56;        // body width: the reference frame's width
    double height = 110;      // standing height: the reference frame's height
    double headRadius = 11;
    double torsoLength = 32;
    double upperArm = 19, foreArm = 18;
    double thigh = 24, shin = 24;
    double limb = 8;          // limb thickness
    double chest = 17, waist = 12;  // torso widths
    Headwear headwear = Headwear::none;
    Prop prop = Prop::none;
    bool scarf = false;
    bool sunglasses = false;
    bool suit = false;
    Outfit outfit;
};

// Hands are placed relative to their shoulder, feet in character space; elbows and knees
// follow by inverse kinematics.
struct Pose {
    Point hip{0, 0};          // offset of the pelvis from where it stands at rest
    double lean = 0;          // torso, degrees forward from upright
    double headTilt = 0;      // degrees, positive looks up
    Point frontHand{8, -30}, backHand{-4, -31};
    Point frontFoot{36, 0}, backFoot{18, 0};
    double turn = 0;          // whole-body rotation about the pelvis, degrees (positive tips backward)
    double squash = 1;        // below 1 squashes toward the ground (landing)
    double flutter = 0;       // phase of cloth ends and hair, 0 to 1
    bool eyesClosed = false;  // hurt or knocked out
    bool aiming = false;      // the bazooka is on the shoulder instead of slung on the back
    bool bottle = false;      // a flame bottle in the front hand
};

Pose mix(const Pose& a, const Pose& b, double t);

enum class Extremity { frontHand, backHand, frontFoot, backFoot, head };

struct Skeleton {
    Point pelvis, neck, headCentre;
    Point frontShoulder, backShoulder, frontElbow, backElbow, frontHandPos, backHandPos;
    Point frontHip, backHip, frontKnee, backKnee, frontFootPos, backFootPos;
    double lean = 0;  // torso angle after the turn, degrees
    double squash = 1;

    Point at(Extremity e) const;
};

Skeleton solve(const Build& build, const Pose& pose);

// Ankles stand this high above the ground: the shoes fill the space below, and the round end
// of the leg stays above the ground line.
inline double ankleHeight(const Build& b) { return b.limb * 0.525 + 1.8; }
// Height of the pelvis at rest, legs nearly straight.
inline double restHipHeight(const Build& b) { return (b.thigh + b.shin) * 0.96 + ankleHeight(b); }

struct Bounds {
    double left, bottom, right, top;
};
// The body (torso, head, legs) without the arms: what an attack must reach.
Bounds bodyBounds(const Build& build, const Skeleton& s);

// Draws the figure; `toCanvas` maps character space to the canvas.
struct View {
    double originX, groundY;  // canvas position of the character-space origin
    Point operator()(Point p) const { return {originX + p.x, groundY - p.y}; }
};
void drawFigure(cairo_t* cr, const Build& build, const Pose& pose, const Skeleton& s, const View& view);

// Speed lines and a soft smear behind an extremity that moved from `from` to `to`.
void drawSmear(cairo_t* cr, Point from, Point to, double radius, const View& view, const Color& color);

}  // namespace assetgen::content::characters
