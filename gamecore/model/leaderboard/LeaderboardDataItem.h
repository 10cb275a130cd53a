#pragma once
#include <string>

#include "gamecore/saves/SaveJson.h"

namespace tt {

// One row of the league table. Place is 1-based; 0 for an opponent not ranked yet.
struct LeaderboardDataItem {
    LeaderboardDataItem() = default;
    LeaderboardDataItem(std::string name, int countWin, int stars, int idIcon)
        : Name(std::move(name)), CountWin(countWin), Stars(stars), IdIcon(idIcon) {}

    int Place = 0;
    std::string Name;
    int CountWin = 0;
    int Stars = 0;  // may be negative for an opponent
    int IdIcon = 0;

    bool operator==(const LeaderboardDataItem&) const = default;
};

// A saved row is an object with the members Place, Name, CountWin, Stars, IdIcon.
void to_json(SaveJson& json, const LeaderboardDataItem& item);
void from_json(const SaveJson& json, LeaderboardDataItem& item);

}  // namespace tt
