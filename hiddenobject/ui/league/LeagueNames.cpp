#include "hiddenobject/ui/league/LeagueNames.h"

namespace tt {

std::string LeagueNameKey(League league) {
    switch (league) {
        case League::Bronze:
            return "league_bronze";
        case League::Silver:
            return "league_silver";
        case League::Gold:
            return "league_gold";
        case League::Platinum:
            return "league_platinum";
        case League::Emerald:
            return "league_emerald";
        case League::Diamond:
            return "league_diamond";
        case League::none:
            break;
    }
    return "league_none";
}

}  // namespace tt
