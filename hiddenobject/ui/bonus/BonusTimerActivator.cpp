/*
 * Runs a countdown in a coroutine that takes frame time off timeLeft_ and calls a stored
 * completion at zero. InnerTimerTick starts it and StopTimer cancels it; both endings go through
 * EndRun, which clears the shared state and hides the timer view. isRun_ stays true when
 * deactivation halts the routine, which is how OnEnable knows to start a new one from the time
 * left.
 */
#include "hiddenobject/ui/bonus/BonusTimerActivator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamecore/timings/CoreUtil.h"

namespace tt {

void BonusTimerActivator::Describe(FieldTable<BonusTimerActivator>& t) {
    t.Field("timerText", &BonusTimerActivator::timerText);
    t.Field("timerState", &BonusTimerActivator::timerState);
    t.Field("timerFill", &BonusTimerActivator::timerFill);
}

void BonusTimerActivator::InnerTimerTick(std::function<void()> onComplete, float seconds) {
    // A second start replaces the first: the old completion is dropped uncalled, and only one
    // routine counts timeLeft_ down.
    StopTimer();
    onTimerEnd_ = std::move(onComplete);
    timeLeft_ = duration_ = seconds;
    isRun_ = true;
    if (timerState) timerState->SetActive(true);
    if (timerFill) timerFill->GetGameObject().SetActive(true);
    countdown_ = StartRoutine(Countdown());
}

void BonusTimerActivator::StopTimer() {
    EnsureRoutineStopped(this, countdown_);
    EndRun();
}

void BonusTimerActivator::EndRun() {
    isRun_ = false;
    timeLeft_ = 0;
    onTimerEnd_ = nullptr;
    if (timerState) timerState->SetActive(false);
    if (timerFill) timerFill->GetGameObject().SetActive(false);
}

void BonusTimerActivator::OnEnable() {
    BonusHiddenActivator::OnEnable();
    // Routines stop while their object is inactive: the countdown goes on where it was.
    if (isRun_ && !countdown_.Running()) countdown_ = StartRoutine(Countdown());
}

void BonusTimerActivator::ShowTime() {
    if (timerText)
        timerText->SetText(CoreUtil::Instance().FormatTimePoint(static_cast<std::int64_t>(timeLeft_)));
    // With 22.5 of 30 seconds left the fill is 0.75, while the text above gets the whole seconds,
    // 22.
    if (timerFill && duration_ > 0) timerFill->SetFillAmount(timeLeft_ / duration_);
}

Routine BonusTimerActivator::Countdown() {
    while (timeLeft_ > 0) {
        ShowTime();
        co_await NextFrame();
        timeLeft_ -= Time::DeltaTime();
    }
    // This routine is still running: it forgets its handle rather than stopping itself.
    countdown_ = RoutineHandle();
    // Moved out first because EndRun clears onTimerEnd_, and called last so that the completion
    // finds isRun_ false and can start a new countdown.
    std::function<void()> end = std::move(onTimerEnd_);
    EndRun();
    if (end) end();
}

}  // namespace tt
