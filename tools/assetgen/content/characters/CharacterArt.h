#pragma once

#include <string>
#include <vector>

#include "content/characters/Combination.h"
#include "content/characters/Movement.h"
#include "content/characters/Rig.h"
#include "core/Output.h"
#include "core/SpriteSheet.h"

namespace assetgen::content::characters {

// Everything about one character class: its look, its movements and its combos. The frames,
// the movement file and the combination file all come from this one description.
struct CharacterArt {
    std::string fileName;     // "ryan": ryanMovements.xml, ryanCombinations.xml
    std::string framePrefix;  // "stick": stick_standing0.png, ...
    Build build;
    std::vector<Movement> movements;
    std::vector<Combo> combos;
};

// Where each frame sits and what its boxes are, in character space.
struct FrameLayout {
    std::string name;  // with ".png"
    Bounds rect;       // the frame: always holds the body's standing rectangle
    Bounds body;       // collision box
    Bounds attack;     // attack box
    Skeleton skeleton;
    const Pose* pose;
    bool smear = false;
    Point smearFrom;
    double smearRadius = 0;
};

struct MovementLayout {
    const Movement* movement;
    std::vector<FrameLayout> frames;
};

std::vector<MovementLayout> layOut(const CharacterArt& art);

// Draws every frame in the given outfit into the sheet.
void addFrames(const CharacterArt& art, const std::vector<MovementLayout>& layout, const Outfit& outfit,
               SpriteSheet& sheet);

// The movement file: frames, per-frame boxes and drawing offsets, body moves and attack windows.
std::string movementFile(const std::vector<MovementLayout>& layout);

// Draws one frame of a movement into a picture with the feet at `feet` (canvas points), for
// the screens that show characters outside a sheet; `outfit` replaces the character's own.
void drawCharacter(cairo_t* cr, const CharacterArt& art, const std::string& movement, size_t frame, Point feet,
                   double scale, bool facingLeft, const Outfit* outfit = nullptr);

// Writes the movement and combination files; throws when a combo plays a missing movement.
void writeCharacterFiles(Output& out, const CharacterArt& art, const std::vector<MovementLayout>& layout);

}  // namespace assetgen::content::characters
