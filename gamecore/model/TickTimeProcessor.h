#pragma once
// The timed actions of one owner (an entity, the player, a save worker): up to 255 actions named
// by one byte, ticked with the game clock, with end and progress callbacks, pause, shift, and a
// save of the running actions that continue after a restart with the time away taken off.
//
// Deadlines and times left are single-precision milliseconds compared with the clock converted to
// single precision: beyond about 4.7 hours of clock they are quantised to 2 ms and more.
// Actions are registered by the owner before the first tick; callbacks may start, stop or shift
// actions of the same processor but must not register new ones.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "gamecore/model/DelayRun.h"
#include "gamecore/model/impl/IPausable.h"
#include "gamecore/model/impl/ISaveable.h"
#include "gamecore/model/impl/ITick.h"

namespace tt {

class TickTimeProcessor final : public ITick, public ISaveable, public IPausable {
public:
    static constexpr std::size_t CapacityRuns = 255;
    static constexpr const char* RunActionsKey = "actions";

    TickTimeProcessor(std::int32_t idProcessor, bool isSave);

    // Throws std::out_of_range beyond CapacityRuns actions. A name registered twice is found at
    // its first registration.
    void RegisterRunAction(std::uint8_t nameAction, TimeRun runAction, ProcessRun processRun = {});
    // Throws std::invalid_argument for a name that was never registered.
    DelayRun& FindAction(std::uint8_t name);

    // Starts or restarts an action of `time` seconds; with restoreDelay > 0 the first end comes
    // after restoreDelay seconds instead. StopManually keeps its value.
    void RunAfterTime(float time, std::uint8_t nameAction, bool isRepeat = false, float restoreDelay = 0,
                      ActionData otherData = nullptr);
    // Ends the action: silently with forceStopRun, else on the next tick with stopManual true.
    DelayRun& StopAction(std::uint8_t nameAction, bool forceStopRun);
    // Moves a running action's deadline later and grows its period by timeRemove seconds.
    void BackwardTime(std::uint8_t nameAction, float timeRemove);
    // Pausing marks the named action; unpausing (any name) releases every paused action and moves
    // running ones later by the clock time since the last pause, unless the clock has not moved.
    void SetPauseTick(std::uint8_t action, bool pause);
    // Whole seconds of the action's period that `progress` stands for.
    std::int64_t LeftTimeForAction(std::uint8_t actionName, float progress);

    using Date = std::chrono::system_clock::time_point;
    // Periods of repeatTime seconds from dateRun to now, rounded to the nearest (ties to even).
    static std::int64_t CountRepeatsByDate(Date dateRun, float repeatTime);
    // Starts the action for what is left of the window [dateRun, dateRun + duration) (moved to the
    // period nearest to now when repeating) when now lies in it and the action is not running.
    bool RunAtTime(Date dateRun, std::uint8_t nameAction, float duration, float repeatTime = 0,
                   ActionData otherData = nullptr);

    std::int64_t PassedRestoreTime() const { return passedRestoreTime_; }
    void SetPassedRestoreTime(std::int64_t value) { passedRestoreTime_ = value; }
    // The clock value of the last tick.
    std::uint64_t CurrentTimePassed() const { return currentTimePassed_; }
    // Takes a later clock value without running any action, so that actions restored next count
    // from it (used on resume, after the clock was advanced by the paused time).
    void AdvanceClock(std::uint64_t passedTime);

    void TickFrame(std::uint64_t passedTime) override;

    void ProcessSave(SaveItemsGroup& group) override;
    void ProcessRestore(SaveItemsGroup& group) override;
    std::string NameSaveGroup() const override { return "tick_" + std::to_string(idProcessor_); }
    void FirstInitSave() override {}

    void PauseState() override {}
    void RestoreState(std::int64_t pausePassedTime) override { passedRestoreTime_ = pausePassedTime; }

private:
    void RestoreRun(const SaveItemRun& saved);

    std::vector<DelayRun> runs_;
    std::uint64_t currentTimePassed_ = 0;
    std::int32_t idProcessor_;
    std::int64_t passedRestoreTime_ = 0;
    bool isSave_;
    std::uint64_t savedPauseTime_ = 0;
};

}  // namespace tt
