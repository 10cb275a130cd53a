#pragma once
// The time freeze: the level timer stops for 30 seconds and the interface shows its frosty look.
// Nothing else lets the timer run meanwhile (closing a popup, paying to clear the slots); when the
// time is over the timer runs again (at once if the in-level screen is on top, else when it is).
// A restart ends it, and so does leaving the level.
#include "hiddenobject/model/enums/BonusType.h"
#include "hiddenobject/ui/bonus/BonusTimerActivator.h"

namespace tt {

class BonusFreezeTime : public BonusTimerActivator {
public:
    static constexpr float kSeconds = 30;

    EnumID BonusType() const override { return EnumID::Parse(tt::BonusType::FreezeTime); }
    bool CanActivateBonus() override;

protected:
    void OnStartBonus() override;
    void OnDestroyBonus() override;
    void Activate() override;

private:
    void End(bool restoreTimer);
};

}  // namespace tt
