/*
 * Converts one league table row to and from its saved JSON object. The member names are the save
 * format, so both functions must change together, and a renamed member no longer matches rows
 * already saved.
 */
#include "gamecore/model/leaderboard/LeaderboardDataItem.h"

#include "gamecore/saves/SaveJsonRead.h"

namespace tt {

void to_json(SaveJson& json, const LeaderboardDataItem& item) {
    json = SaveJson{{"Place", item.Place},
                    {"Name", item.Name},
                    {"CountWin", item.CountWin},
                    {"Stars", item.Stars},
                    {"IdIcon", item.IdIcon}};
}

void from_json(const SaveJson& json, LeaderboardDataItem& item) {
    ReadMember(json, "Place", item.Place);
    ReadMember(json, "Name", item.Name);
    ReadMember(json, "CountWin", item.CountWin);
    ReadMember(json, "Stars", item.Stars);
    ReadMember(json, "IdIcon", item.IdIcon);
}

}  // namespace tt
