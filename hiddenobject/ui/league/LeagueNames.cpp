/*
 * Turns a league value into its text key and switches on the one object that stands for it.
 */
#include "hiddenobject/ui/league/LeagueNames.h"

#include "engine/core/GameObject.h"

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
    // `League::none` leaves the switch and ends here, as does a value outside the listed cases.
    return "league_none";
}

void ShowForLeague(const std::vector<GameObject*>& perLeague, League league) {
    // League value 3 lights index 2; a value of 0 gives -1, which matches no index, so the whole
    // set is hidden.
    const int shown = static_cast<int>(league) - 1;
    for (std::size_t i = 0; i < perLeague.size(); ++i) {
        if (perLeague[i]) perLeague[i]->SetActive(static_cast<int>(i) == shown);
    }
}

}  // namespace tt
