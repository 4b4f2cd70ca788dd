#pragma once
// Whether the save slot a replay starts from is one the game could have made. The file brings
// its own slot (stats, stat levels, skills, progress), and a run plays the same from a forged
// slot as from an earned one, so before anything is played the slot is held to what the game's
// own tables and rules allow:
// - the difficulty is easy, medium or hard; at most 40 stages cleared; stars 0 to 3, and only
//   on stages cleared; a classic stage is one the slot has opened;
// - each stat level is within its table, and each stat at most what its level gives with what
//   the levels of experience the hero gained added;
// - the combo tree is the hero's own (the same nodes, movements, prices and star
//   requirements), each skill at most at its top level and at least where a new game starts
//   it, and no level bought that asks for more stars than the slot holds.
// What it cannot tell from one file: whether the coins that bought the levels were earned (a
// cleared stage can be played again for coins without end), nor whether the progress itself
// was played rather than typed in.

#include <string>

struct Replay;

// Empty when the slot (and the second player's, when two played) could be the game's; else
// why not, for the player. Reads the stat tables and combination files of the content in use.
std::string slotRefusal(const Replay& replay);
