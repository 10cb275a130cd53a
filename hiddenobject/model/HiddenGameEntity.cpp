/*
 * Runs hidden-object levels across a list of worlds and keeps the progress that goes into the
 * save. Data is injected first, then the save is restored. RunCurrentLevel starts the timer, and
 * CompleteLevel stops it, rates the win and may move play to the next world. World index and level
 * index together pick the level, so the world move and ResetWorld set both before raising
 * onChangeWorld. Subscribers learn of each step through events.
 */
#include "hiddenobject/model/HiddenGameEntity.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/saves/SaveItemsGroup.h"
#include "gamecore/saves/SaveWorker.h"
#include "hiddenobject/data/impl/IHiddenGameData.h"

namespace tt {

void HiddenGameEntity::InjectData(const IGameEntityData& data) {
    MainPlayEntity::InjectData(data);
    const auto* hidden = dynamic_cast<const IHiddenGameData*>(&data);
    // Data of another kind leaves the worlds, prices and times as they were.
    if (!hidden) return;
    worlds_ = hidden->Worlds();
    testLevel_ = hidden->TestLevel();
    addTimeForMoney_ = hidden->AddTimeForMoney();
    priceAddTimeForMoney_ = hidden->PriceAddTimeForMoney();
    addTimeForAds_ = hidden->AddTimeForAds();
    priceClearSlots_ = hidden->PriceClearSlots();
    startBonusTime_ = hidden->StartBonusTime();
}

// The key world_index is not listed here because ProcessRestore corrects it against the injected
// worlds.
void HiddenGameEntity::SetPlayer(GamePlayer& owner) {
    MainPlayEntity::SetPlayer(owner);
    for (const char* key : {"max_animated_level", "last_check_point", "count_repeat_world", "world_reward"})
        owner.GetSaveWorker().RequireRange(NameSaveGroup(), key, 0, std::numeric_limits<std::int32_t>::max());
}

void HiddenGameEntity::ProcessSave(SaveItemsGroup& group) {
    MainPlayEntity::ProcessSave(group);
    group.GetItem("max_animated_level", true)->SetValue(maxAnimLevel_);
    group.GetItem("last_check_point", true)->SetValue(lastCheckpointLevel_);
    group.GetItem("count_repeat_world", true)->SetValue(countRepeatWorld_);
    group.GetItem("world_index", true)->SetValue(currentWorldIndex_);
    group.GetItem("world_reward", true)->SetValue(worldRewardDue_);
}

void HiddenGameEntity::ProcessRestore(SaveItemsGroup& group) {
    MainPlayEntity::ProcessRestore(group);
    maxAnimLevel_ = group.GetItem("max_animated_level", true)->GetInt();
    lastCheckpointLevel_ = group.GetItem("last_check_point", true)->GetInt();
    countRepeatWorld_ = group.GetItem("count_repeat_world", true)->GetInt();
    worldRewardDue_ = group.GetItem("world_reward", true)->GetInt();
    // A world that the data no longer has starts play again in the first.
    currentWorldIndex_ = group.GetItem("world_index", true)->GetInt();
    // Before InjectData the world list is empty and every saved index fails this test, so
    // restoring too early would lose the player's world.
    if (currentWorldIndex_ < 0 || currentWorldIndex_ >= static_cast<int>(worlds_.size()))
        currentWorldIndex_ = 0;
}

// Emptying the slots and lifting the pause keeps the previous level's state out of this one. The
// timer takes its length from GetCurrentLevel, so the world and level indices must be final by
// now.
void HiddenGameEntity::RunCurrentLevel() {
    ClearPlacesSlots();
    lastStars = 0;
    isForeverPause = false;
    RestoreTime();
    RunTimer(static_cast<float>(GetCurrentLevel().Time()));
    // The very first level is never marked: leaving it costs no heart.
    if (isZeroLevelPassed) MarkLevelProcess();
    RunNewLevel();
    player->SendEvent("level_start", {{"level", std::to_string(GetVisualLevel())}}, true);
    UpdateStartTimeLevel();
}

// Time, stars and the log line are settled before the world move, because after it GetCurrentLevel
// and GetVisualLevel answer for another level. The win is announced before the level is destroyed.
void HiddenGameEntity::CompleteLevel() {
    leftTimeCurrentLevel_ = StopTimer();
    passedTimeCurrentLevel_ = GetCurrentLevel().Time() - leftTimeCurrentLevel_;
    MarkLevelExit();
    CalcStars();
    log::Info("Level {} won with {} s of {} s left, {} stars", GetVisualLevel(), leftTimeCurrentLevel_,
              GetCurrentLevel().Time(), lastStars);
    CompleteGoals();
    MoveToNextWorldAtItsEnd();
    onWinGame.Invoke();
    onDestroyLevel.Invoke();
    isZeroLevelPassed = true;
    // The level index has advanced: the number sent is the completed level's plus one.
    player->SendEvent(
        "level_complete",
        {{"level", std::to_string(GetVisualLevel())}, {"time_spent", std::to_string(SpendLevelTime())}},
        true);
}

void HiddenGameEntity::CalcStars() {
    const float ratio =
        static_cast<float>(passedTimeCurrentLevel_) / static_cast<float>(GetCurrentLevel().Time());
    // The ratio is the share of the level time used up. In a 100 s level, 49 s gives three stars,
    // 50 s gives two and 75 s gives one.
    if (ratio < 0.5f) {
        lastStars = 3;
    } else if (ratio < 0.75f) {
        lastStars = 2;
    } else {
        lastStars = 1;  // also when the ratio is not a number
    }
}

// This empties no slot and keeps the win streak, so play can go on after ClearSlots, whereas
// RestartLevel drops both.
void HiddenGameEntity::AllSlotsBusy() {
    onSlotsBusy.Invoke();
    player->SendEvent("level_fail",
                      {{"level", std::to_string(GetVisualLevel())},
                       {"reason", "full_slots"},
                       {"time_spent", std::to_string(SpendLevelTime())}},
                      true);
    UpdateStartTimeLevel();
}

void HiddenGameEntity::RestartLevel() {
    ClearWinStreak();
    ClearPlacesSlots();
    onRestartLevel.Invoke();
}

void HiddenGameEntity::DestroyLevel() {
    ClearWinStreak();
    onDestroyLevel.Invoke();
}

void HiddenGameEntity::ClearSlots() {
    ClearPlacesSlots();
    onClearSlots.Invoke();
}

void HiddenGameEntity::AddTimeFromStartBonus() {
    tickTimeProcessor->BackwardTime(LevelTimeActionKey, static_cast<float>(startBonusTime_));
}

void HiddenGameEntity::SetPlaceSlot(int index, int idObject) {
    // The check comes before the cast, since a negative index would turn into a huge unsigned one.
    if (index < 0 || index >= CountSlots)
        throw std::out_of_range("Slot " + std::to_string(index) + " does not exist");
    placesSlots_[static_cast<std::size_t>(index)] = idObject;
}

// Passing EmptySlot asks whether a slot is still free.
bool HiddenGameEntity::CheckInPlaces(int idObject) const {
    return std::find(placesSlots_.begin(), placesSlots_.end(), idObject) != placesSlots_.end();
}

bool HiddenGameEntity::IsPlacesSlot() const {
    return std::any_of(placesSlots_.begin(), placesSlots_.end(), [](int slot) { return slot != EmptySlot; });
}

bool HiddenGameEntity::IsMaxSlots() const {
    const auto filled =
        std::count_if(placesSlots_.begin(), placesSlots_.end(), [](int slot) { return slot != EmptySlot; });
    return filled > CountSlots - 3;
}

const WorldData& HiddenGameEntity::CurrentWorld() const {
    // The result is a reference into the list, so an empty list leaves nothing to return and must
    // throw.
    if (worlds_.empty()) throw std::logic_error("The level data holds no world");
    return worlds_[static_cast<std::size_t>(
        GetLevelIndexForArray(currentWorldIndex_, static_cast<int>(worlds_.size())))];
}

const IBaseLevel& HiddenGameEntity::GetLevelByNumber(int levelNumber) {
    return GetLevelJsonByNumber(levelNumber);
}

const LevelJson& HiddenGameEntity::GetLevelJsonByNumber(int levelNumber) const {
    const WorldData& world = CurrentWorld();
    if (world.levels.empty()) throw std::logic_error("World \"" + world.keyName + "\" holds no level");
    return world.levels[static_cast<std::size_t>(
        GetLevelIndexForArray(levelNumber, static_cast<int>(world.levels.size())))];
}

// With isUseTestLevel set, the injected test level is used whatever the level index says, so the
// timer length and the stars follow it.
const LevelJson& HiddenGameEntity::GetCurrentLevel() const {
    return isUseTestLevel ? testLevel_ : GetLevelJsonByNumber(levelIndex);
}

int HiddenGameEntity::GetTrueLevelIndex() const {
    return GetLevelIndexForArray(levelIndex, static_cast<int>(CurrentWorld().levels.size()));
}

int HiddenGameEntity::GetCurrentLevelForIndexLevel(int indexLevel) const {
    int allLevels = 0, earlierWorlds = 0;
    for (std::size_t w = 0; w < worlds_.size(); ++w) {
        allLevels += static_cast<int>(worlds_[w].levels.size());
        if (static_cast<int>(w) < currentWorldIndex_)
            earlierWorlds += static_cast<int>(worlds_[w].levels.size());
    }
    // Numbers run on through the worlds. Every restart replays the levels from
    // indexLevelStartRepeat on, so each adds that many fewer new numbers than all worlds have;
    // numbering runs on without gaps across restarts.
    return indexLevel + 1 + earlierWorlds + (allLevels - indexLevelStartRepeat) * countRepeatWorld_;
}

// Does nothing in the last world or while the index is still inside the current one, so it has to
// run after the level index has advanced.
void HiddenGameEntity::MoveToNextWorldAtItsEnd() {
    const int next = currentWorldIndex_ + 1;
    if (next >= static_cast<int>(worlds_.size())) return;
    if (levelIndex < static_cast<int>(CurrentWorld().levels.size())) return;
    const std::vector<CheckPointWorld>& checkpoints = CurrentWorld().checkPoints;
    // This must be compared before the stored checkpoint is zeroed below. The reward is added
    // rather than assigned, so one still owed from an earlier world is kept.
    if (!checkpoints.empty() && checkpoints.back().level > lastCheckpointLevel_)
        worldRewardDue_ += checkpoints.back().reward;
    currentWorldIndex_ = next;
    levelIndex = 0;
    lastCheckpointLevel_ = 0;
    maxAnimLevel_ = 0;
    onChangeWorld.Invoke();
}

// Asking also records the level, so the first call for a new highest level returns false and a
// second returns true. Level 0 counts as shown from the start.
bool HiddenGameEntity::IsShowedAnimatedLevel() {
    if (maxAnimLevel_ >= levelIndex) return true;
    maxAnimLevel_ = levelIndex;
    return false;
}

bool HiddenGameEntity::CheckChangeCheckpoint(const CheckPointWorld& checkpoint) {
    if (lastCheckpointLevel_ >= checkpoint.index) return false;
    lastCheckpointLevel_ = checkpoint.index;
    return true;
}

// True when a higher level index maps back to the first repeated level; the second test excludes
// the first visit, where both are equal.
bool HiddenGameEntity::IsLastCheckpoint() const {
    return GetTrueLevelIndex() == indexLevelStartRepeat && levelIndex > indexLevelStartRepeat;
}

CheckPointWorld HiddenGameEntity::ReachedCheckpoint() const {
    const int trueLevel = GetTrueLevelIndex();
    CheckPointWorld reached;
    for (const CheckPointWorld& checkpoint : CurrentWorld().checkPoints) {
        // The last match wins, so the checkpoints must be listed by ascending level. With levels 5
        // and 10 and the player at 7, the result is the one at 5.
        if (checkpoint.level > 0 && checkpoint.level <= trueLevel) reached = checkpoint;
    }
    return reached;
}

bool HiddenGameEntity::IsCheckpointRewardDue() const {
    return ReachedCheckpoint().level > lastCheckpointLevel_;
}

void HiddenGameEntity::MarkCheckpointPaid() {
    // The stored level never goes down here: with 10 paid and 5 reached during a repeat it stays
    // 10, so the reward at 10 is not due again.
    lastCheckpointLevel_ = std::max(lastCheckpointLevel_, ReachedCheckpoint().level);
}

// Play resumes at the first repeated level, not at level 0, and the higher repeat count keeps the
// shown number rising. A world reward still owed is left untouched. The event comes last so that
// subscribers read the new state.
void HiddenGameEntity::ResetWorld() {
    currentWorldIndex_ = 0;
    lastCheckpointLevel_ = 0;
    levelIndex = indexLevelStartRepeat;
    maxAnimLevel_ = 0;
    countRepeatWorld_ += 1;
    onChangeWorld.Invoke();
}

}  // namespace tt
