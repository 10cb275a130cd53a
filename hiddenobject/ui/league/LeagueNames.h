#pragma once
#include <string>

#include "gamecore/data/League.h"

namespace tt {

// The text key of a league's name ("league_bronze" ...).
std::string LeagueNameKey(League league);

}  // namespace tt
