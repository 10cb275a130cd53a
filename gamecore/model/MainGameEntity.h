#pragma once
// The game clock: milliseconds the game has run, passed down by every tick as the current time,
// kept across restarts in the menu save (group "main").
#include <cstdint>
#include <string>

#include "gamecore/model/impl/ISaveable.h"

namespace tt {

class MainGameEntity final : public ISaveable {
public:
    static constexpr const char* MainTimeKey = "m_time";
    static constexpr const char* TimePauseKey = "t_pse";

    // lastTimePause starts at the current UTC time (a time worker must be installed).
    MainGameEntity();

    std::uint64_t MainTime() const { return mainTime_; }
    void AddTime(std::uint64_t passedTime) { mainTime_ += passedTime; }
    // UTC milliseconds at the last save of the clock: the latest moment the clock was saved at, so
    // it never goes back when the device clock does.
    std::int64_t LastTimePause() const { return lastTimePause_; }
    // Wall-clock milliseconds since the last save of the clock; 0 when never saved or in the future.
    std::int64_t GetPassedTime() const;

    bool IsRestoreFromPause() const { return isRestoreFromPause_; }
    void SetRestoreFromPause(bool value) { isRestoreFromPause_ = value; }

    void ProcessSave(SaveItemsGroup& group) override;
    void ProcessRestore(SaveItemsGroup& group) override;
    std::string NameSaveGroup() const override { return "main"; }
    void FirstInitSave() override {}

private:
    std::uint64_t mainTime_ = 0;
    std::int64_t lastTimePause_ = 0;
    bool isRestoreFromPause_ = false;
};

}  // namespace tt
