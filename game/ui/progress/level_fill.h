#pragma once
// How full a level's EXP bar is, by the save data's level table. The top level has no entry to
// measure against: its bar is full.
namespace game {

class UserData;

bool AtTopLevel(const UserData* user, int level);
// exp's share of the level's EXP, in [0, 1]; 1 at the top level (or with no table); 0 for a row
// no greater than its own level number, which no real table has.
float LevelFill(const UserData* user, int exp, int level);
// The EXP needed to leave the level, or 0 at the top level.
int LevelNeeds(const UserData* user, int level);

}  // namespace game
