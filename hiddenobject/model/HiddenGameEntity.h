#pragma once
// The model of a hidden-object level: runs, completes, fails, restarts and leaves the current
// level, keeps the slot row's contents as object ids, computes the stars, grants extra time and
// tracks world checkpoints and world repeats. All visual work happens in the subscribers.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "gamecore/model/progression/MainPlayEntity.h"
#include "hiddenobject/data/CheckPointWorld.h"
#include "hiddenobject/data/LevelJson.h"
#include "hiddenobject/data/WorldData.h"

namespace tt {

class HiddenGameEntity : public MainPlayEntity {
public:
    static constexpr int CountSlots = 7;
    static constexpr int EmptySlot = -1;

    HiddenGameEntity() { placesSlots_.fill(EmptySlot); }

    Event<> onRestartLevel;
    Event<> onMagneto3Objects;
    Event<> onSlotsBusy;
    Event<> onUpdateGoals;
    Event<> onClearSlots;
    Event<std::vector<int>> onRestoreObjects;  // spawn ids going back into the location
    Event<> onWinGame;
    Event<> onDestroyLevel;
    // Play moved to another world or started the world over: the level index jumped.
    Event<> onChangeWorld;

    void InjectData(const IGameEntityData& data) override;
    void SetPlayer(GamePlayer& player) override;
    void ProcessSave(SaveItemsGroup& group) override;
    void ProcessRestore(SaveItemsGroup& group) override;

    // Level control.
    void RunCurrentLevel();
    void CompleteLevel();
    void AllSlotsBusy();
    void RestartLevel();
    void DestroyLevel();
    void ClearSlots();
    void RestoreObjectSpawn(const std::vector<int>& spawnIds) { onRestoreObjects.Invoke(spawnIds); }
    void Magneto3Objects() { onMagneto3Objects.Invoke(); }
    void NotifyUpdateGoal() { onUpdateGoals.Invoke(); }
    // Adds the start booster's seconds to the running level timer.
    void AddTimeFromStartBonus();

    // Slots.
    // index must be below CountSlots (std::out_of_range otherwise).
    void SetPlaceSlot(int index, int idObject);
    void ClearPlacesSlots() { placesSlots_.fill(EmptySlot); }
    bool CheckInPlaces(int idObject) const;
    bool IsPlacesSlot() const;
    // Five or more of the seven slots are taken.
    bool IsMaxSlots() const;
    const std::array<int, CountSlots>& PlacesSlots() const { return placesSlots_; }

    // Levels and worlds.
    const WorldData& CurrentWorld() const;
    const IBaseLevel& GetLevelByNumber(int levelNumber) override;
    const LevelJson& GetLevelJsonByNumber(int levelNumber) const;
    const LevelJson& GetCurrentLevel() const;
    int GetTrueLevelIndex() const;
    // The level number shown to the player: it keeps counting after the world was restarted.
    int GetCurrentLevelForIndexLevel(int indexLevel) const;
    int GetVisualLevel() override { return GetCurrentLevelForIndexLevel(levelIndex); }
    Difficulty GetLevelDifficulty() override { return GetLevelJsonByNumber(levelIndex).GetDifficulty(); }

    // Checkpoints and world repeat.
    bool IsShowedAnimatedLevel();
    bool CheckChangeCheckpoint(const CheckPointWorld& checkpoint);
    bool IsLastCheckpoint() const;
    // The highest checkpoint past the world's start that the current level has reached (empty
    // when none). Its reward is due until MarkCheckpointPaid: the stored last checkpoint holds the
    // level of the checkpoint paid last, so a reward is paid once whatever the checkpoints' indices.
    CheckPointWorld ReachedCheckpoint() const;
    bool IsCheckpointRewardDue() const;
    void MarkCheckpointPaid();
    void ResetWorld();
    // Winning the last level of a world that another world follows moves play on to the first
    // level of that world (its checkpoints and progress animation start afresh). Past the last
    // world the levels repeat from indexLevelStartRepeat, and ResetWorld starts over from the first.
    // The finished world's last checkpoint, unless already paid, stays owed as WorldRewardDue
    // until MarkWorldRewardPaid.
    void MoveToNextWorldAtItsEnd();
    int WorldRewardDue() const { return worldRewardDue_; }
    void MarkWorldRewardPaid() { worldRewardDue_ = 0; }

    int IndexLevelStartRepeat() const { return indexLevelStartRepeat; }
    int AddTimeForMoney() const { return addTimeForMoney_; }
    int PriceAddTimeForMoney() const { return priceAddTimeForMoney_; }
    int PriceClearSlots() const { return priceClearSlots_; }
    int AddTimeForAds() const { return addTimeForAds_; }
    int StartBonusTime() const { return startBonusTime_; }
    int CountRepeatWorld() const { return countRepeatWorld_; }
    int CurrentWorldIndex() const { return currentWorldIndex_; }
    std::int64_t LeftTimeCurrentLevel() const { return leftTimeCurrentLevel_; }
    std::int64_t PassedTimeCurrentLevel() const { return passedTimeCurrentLevel_; }
    int LastCheckpointLevel() const { return lastCheckpointLevel_; }
    int MaxAnimLevel() const { return maxAnimLevel_; }
    const std::vector<WorldData>& Worlds() const { return worlds_; }

private:
    void CalcStars();

    std::vector<WorldData> worlds_;
    int maxAnimLevel_ = 0;
    std::int64_t leftTimeCurrentLevel_ = 0;
    std::int64_t passedTimeCurrentLevel_ = 0;
    int addTimeForMoney_ = 0;
    int priceAddTimeForMoney_ = 0;
    int addTimeForAds_ = 0;
    int priceClearSlots_ = 0;
    int startBonusTime_ = 0;
    int currentWorldIndex_ = 0;
    std::array<int, CountSlots> placesSlots_{};
    LevelJson testLevel_;
    int lastCheckpointLevel_ = 0;
    int countRepeatWorld_ = 0;
    int worldRewardDue_ = 0;
};

}  // namespace tt
