#include "hiddenobject/ui/bonus/BonusFreezeTime.h"

#include "hiddenobject/model/HiddenGameEntity.h"

namespace tt {

void BonusFreezeTime::OnStartBonus() {
    Connections().Add(hiddenEntity->onRestartLevel.Subscribe([this] { End(false); }));
}

void BonusFreezeTime::OnDestroyBonus() {
    if (hiddenEntity && IsRun()) hiddenEntity->SetLockRestoreTimeForever(false);
}

// Not while something else holds the timer (a popup that pauses it for good).
bool BonusFreezeTime::CanActivateBonus() {
    return hiddenEntity && !hiddenEntity->IsForeverPause();
}

void BonusFreezeTime::Activate() {
    hiddenEntity->PauseTimerForever(true);
    hiddenEntity->SetLockRestoreTimeForever(true);
    SetDisable(true);
    InnerTimerTick([this] { End(true); }, kSeconds);
}

void BonusFreezeTime::End(bool restoreTimer) {
    const bool wasRunning = IsRun() || IsDisabled();
    StopTimer();
    SetDisable(false);
    if (!wasRunning) return;
    hiddenEntity->SetLockRestoreTimeForever(false);
    // The restart runs the level again itself.
    if (restoreTimer) hiddenEntity->RestoreTimerForever();
}

}  // namespace tt
