#pragma once
// The league table around the player: a short column of rows (a window of the whole table that
// keeps the player's row in view), made from row templates. After a won level the player's row
// can slide from its old place to its new one while its place counts along.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "gamecore/model/leaderboard/LeaderboardDataItem.h"

namespace tt {

template <typename T>
class FieldTable;
class AssetDatabase;
class LeaderBoardItem;
class MainGameData;
class RectTransform;
class Template;

class LeagueTable : public Component {
public:
    static void Describe(FieldTable<LeagueTable>& table);

    // With both, each row shows the profile avatar of its icon number.
    void Construct(MainGameData* data, AssetDatabase* assets) {
        data_ = data;
        assets_ = assets;
    }

    std::shared_ptr<const Template> rowTemplate;
    std::shared_ptr<const Template> playerRowTemplate;
    RectTransform* rowsParent = nullptr;  // rows hang from its top edge, one `rowStep` apart
    int visibleRows = 7;
    float rowStep = 96;

    // The first row (0-based) of a window of `visible` rows that shows `playerPlace` (1-based) as
    // near the middle as the table allows.
    static int FirstRow(int rowCount, int playerPlace, int visible);

    // Shows the rows around the player's place; the player's row is the one at `playerPlace`.
    void Show(const std::vector<LeaderboardDataItem>& rows, int playerPlace);
    // Slides the player's row from where `fromPlace` was (just outside the window when it was out
    // of view) to its place, counting the place shown from `fromPlace`.
    void MovePlayer(int fromPlace, float duration);

    const std::vector<LeaderBoardItem*>& Rows() const { return rows_; }
    LeaderBoardItem* PlayerRow() const { return playerRow_; }

private:
    MainGameData* data_ = nullptr;
    AssetDatabase* assets_ = nullptr;
    float SlotY(int slot) const { return -rowStep * static_cast<float>(slot); }
    void Clear();

    std::vector<LeaderBoardItem*> rows_;  // in table order
    LeaderBoardItem* playerRow_ = nullptr;
    int firstRow_ = 0;
    int playerPlace_ = 0;
};

}  // namespace tt
