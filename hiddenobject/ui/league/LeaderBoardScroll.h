#pragma once
// The league table as a recycling list over the whole league: only the rows in view exist, rented
// from a pool made from `originItem` and parked under `waitParent` when they scroll out. The
// player's row is a dedicated row made from `playerItem`, put in the list at the player's place.
// It opens with the player's row in view; after a change of place the row moves from its old place
// to its new one, flown by a FlyPointDestination (the list following it, the rows it passes
// stepping aside), see LeagueRowMove.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RecyclingList.h"
#include "hiddenobject/ui/league/LeagueRowMove.h"

namespace tt {

template <typename T>
class FieldTable;
class AssetDatabase;
class AudioManager;
class FlyPointDestination;
class GamePlayer;
class LeaderBoardEntity;
class LeaderBoardItem;
class MainGameData;
class RectTransform;
class ScrollRect;
class Template;
struct LeaderboardDataItem;

class LeaderBoardScroll : public Component, public IListItemSource, public IListDataSource {
public:
    static void Describe(FieldTable<LeaderBoardScroll>& table);

    void Construct(GamePlayer* player, MainGameData* data, AssetDatabase* assets, AudioManager* audioManager);

    std::shared_ptr<const Template> originItem;  // an opponent's row
    std::shared_ptr<const Template> playerItem;  // the player's own row
    GameObject* waitParent = nullptr;            // where rows out of view are parked

    // Lists the league's table again with the player's row two rows below the top (or the list
    // at its end).
    void SetPositionToCurrentPlayer();
    // Moves the player's row from the place it shows to the league's place for the player; ends at
    // once when that is the same place. The returned handle runs until the row has come to rest.
    RoutineHandle StartChangePlace();
    bool IsMoving() const { return move_.IsMove(); }
    // Scrolls the list (0.25 s) until the player's row is in view; ends at once when it is.
    RoutineHandle ScrollToPlayer();
    // While a routine moves the list, the finger cannot.
    void BlockInput(bool isBlock);
    // The player's row shows the player's name, avatar and stars again.
    void UpdatePlayerInfo();

    LeaderBoardItem* PlayerRow() const { return player_; }
    // Where won stars fly to.
    RectTransform* PlayerStar() const;
    // The rows in the list now, by list index (the player's row among them while it is in view).
    std::vector<LeaderBoardItem*> ShownRows() const;
    // Rows ever made for the opponents (reuse keeps it near one screenful).
    int CreatedRows() const { return created_; }

    GameObject* GetItem(int index) override;
    void ReturnItem(GameObject* item) override;
    void ProvideData(GameObject* item, int index) override;

protected:
    void Awake() override;
    void Start() override;

private:
    RecyclingList* List() const;
    ScrollRect* Scroll() const;
    LeaderBoardItem* MakeRow(const Template& origin);
    void Fill(LeaderBoardItem& row, const LeaderboardDataItem& data);
    // The list's scroll offset now, and setting it.
    float Offset() const;
    void SetOffset(float offset);
    // The offset that keeps the player's row (at `slot`, fractional) in view.
    float OffsetKeeping(float slot) const;
    float SlotTop(float slot) const;
    Routine Move(LeagueRowMove move);
    // The point the moving row flies to (made on first use under the list's content).
    FlyPointDestination* Destination();
    // The slot (fractional) a row of the list is over.
    float SlotOf(const RectTransform& row) const;
    Routine ScrollTo(float offset, float seconds);

    GamePlayer* gamePlayer_ = nullptr;
    MainGameData* data_ = nullptr;
    AssetDatabase* assets_ = nullptr;
    AudioManager* audioManager_ = nullptr;
    LeaderBoardEntity* leaderboard_ = nullptr;
    LeaderBoardItem* player_ = nullptr;
    std::vector<GameObject*> pool_;
    int created_ = 0;
    bool isPositioned_ = false;
    LeagueRowMove move_;  // from = to while the player's row rests
    int moving_ = 0;      // the place the player's row shows
    FlyPointDestination* destination_ = nullptr;
};

}  // namespace tt
