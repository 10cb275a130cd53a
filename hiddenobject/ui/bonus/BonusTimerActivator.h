#pragma once
// A booster that works for a while (compass, time freeze): while it runs the button is disabled
// and counts the time down. The countdown runs on frame time, also while a popup is open.
#include <functional>

#include "hiddenobject/ui/bonus/BonusHiddenActivator.h"

namespace tt {

class BonusTimerActivator : public BonusHiddenActivator {
public:
    static void Describe(FieldTable<BonusTimerActivator>& table);

    Text* timerText = nullptr;
    GameObject* timerState = nullptr;  // shown while running (holds the text)
    Image* timerFill = nullptr;        // filled with the share of the time left

    // Runs onComplete after `seconds`, showing the time left meanwhile.
    void InnerTimerTick(std::function<void()> onComplete, float seconds);
    // Ends a running countdown without its completion.
    void StopTimer();

    bool IsRun() const { return isRun_; }
    float TimeLeft() const { return timeLeft_; }

protected:
    void OnEnable() override;

private:
    Routine Countdown();
    void ShowTime();
    void EndRun();

    RoutineHandle countdown_;
    std::function<void()> onTimerEnd_;
    float timeLeft_ = 0;
    float duration_ = 0;
    bool isRun_ = false;
};

}  // namespace tt
