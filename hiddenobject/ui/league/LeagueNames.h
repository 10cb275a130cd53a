#pragma once
#include <string>
#include <vector>

#include "gamecore/data/League.h"

namespace tt {

class GameObject;

// The text key of a league's name ("league_bronze" ...).
std::string LeagueNameKey(League league);
// Shows the object of `league` (index 0 = Bronze) and hides the others of one per league.
void ShowForLeague(const std::vector<GameObject*>& perLeague, League league);

}  // namespace tt
