#include "gamecore/model/MainGameEntity.h"

#include <algorithm>

#include "gamecore/saves/SaveItemsGroup.h"
#include "gamecore/timings/TimeUtil.h"

namespace tt {

MainGameEntity::MainGameEntity() : lastTimePause_(TimeUtil::GetCurrentUtcTime()) {}

std::int64_t MainGameEntity::GetPassedTime() const {
    if (lastTimePause_ == 0) return 0;
    const std::int64_t passed = TimeUtil::GetCurrentUtcTime() - lastTimePause_;
    return passed >= 0 ? passed : 0;
}

void MainGameEntity::ProcessSave(SaveItemsGroup& group) {
    group.GetItem(MainTimeKey, true)->SetValue(mainTime_);
    // The moment of this save, but never earlier than a moment saved before: a clock moved back
    // must not make the time until the clock is right again count as time away.
    lastTimePause_ = std::max(TimeUtil::GetCurrentUtcTime(), lastTimePause_);
    group.GetItem(TimePauseKey, true)->SetValue(lastTimePause_);
}

void MainGameEntity::ProcessRestore(SaveItemsGroup& group) {
    mainTime_ = group.GetItem(MainTimeKey, true)->GetULong();
    lastTimePause_ = group.GetItem(TimePauseKey, true)->GetLong();
}

}  // namespace tt
