#pragma once

#include "content/characters/CharacterArt.h"

// The descriptions of the game's characters.
namespace assetgen::content::characters {

CharacterArt ryan();
CharacterArt slash();

// A regular enemy with the second outfit it wears on the night sheet.
struct GangMember {
    CharacterArt art;
    Outfit night;
};
std::vector<GangMember> gang();

CharacterArt mrK();

}  // namespace assetgen::content::characters
