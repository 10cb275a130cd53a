#pragma once
// One registered timed action of a TickTimeProcessor.
#include <functional>

#include "gamecore/model/SaveItemRun.h"
#include "gamecore/model/impl/IArrayItem.h"

namespace tt {

// End callback: isRestoreCall is true when the end was found while restoring a save; countCall
// tells how many periods ended (1 in normal ticks).
using TimeRun =
    std::function<void(bool isRestoreCall, int countCall, bool stopManual, const ActionData& otherData)>;
// Progress callback: the fraction of the period still left, in [0, 1].
using ProcessRun = std::function<void(float progress, const ActionData& otherData)>;

struct DelayRun final : IArrayItem {
    float Time = 0;  // deadline on the game clock, milliseconds
    bool IsRun = false;
    bool IsPauseTick = false;
    bool StopManually = false;
    TimeRun EndTimeAction;
    ProcessRun ProcessRunAction;
    SaveItemRun Save;

    // Its saved record.
    SaveJson GetArrayValue() const override;
};

}  // namespace tt
