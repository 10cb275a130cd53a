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
    StopTimer();
    onTimerEnd = std::move(onComplete);
    timeLeft = duration = seconds;
    isRun = true;
    if (timerState) timerState->SetActive(true);
    if (timerFill) timerFill->GetGameObject().SetActive(true);
    countdown = StartRoutine(Countdown());
}

void BonusTimerActivator::StopTimer() {
    EnsureRoutineStopped(this, countdown);
    EndRun();
}

void BonusTimerActivator::EndRun() {
    isRun = false;
    timeLeft = 0;
    onTimerEnd = nullptr;
    if (timerState) timerState->SetActive(false);
    if (timerFill) timerFill->GetGameObject().SetActive(false);
}

void BonusTimerActivator::OnEnable() {
    BonusHiddenActivator::OnEnable();
    // Routines stop while their object is inactive: the countdown goes on where it was.
    if (isRun && !countdown.Running()) countdown = StartRoutine(Countdown());
}

void BonusTimerActivator::ShowTime() {
    if (timerText)
        timerText->SetText(CoreUtil::Instance().FormatTimePoint(static_cast<std::int64_t>(timeLeft)));
    if (timerFill && duration > 0) timerFill->SetFillAmount(timeLeft / duration);
}

Routine BonusTimerActivator::Countdown() {
    while (timeLeft > 0) {
        ShowTime();
        co_await NextFrame();
        timeLeft -= Time::DeltaTime();
    }
    // This routine is still running: it forgets its handle rather than stopping itself.
    countdown = RoutineHandle();
    std::function<void()> end = std::move(onTimerEnd);
    EndRun();
    if (end) end();
}

}  // namespace tt
