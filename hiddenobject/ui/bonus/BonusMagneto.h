#pragma once
// The magnet: up to three objects of one goal fly into the slots, never more than the free slots
// take. It waits for a settled row with a free slot and an object some goal still wants.
#include "hiddenobject/model/enums/BonusType.h"
#include "hiddenobject/ui/bonus/BonusHiddenActivator.h"

namespace tt {

class BonusMagneto : public BonusHiddenActivator {
public:
    EnumID BonusType() const override { return EnumID::Parse(tt::BonusType::Magneto); }
    bool CanActivateBonus() override;

protected:
    void Activate() override;
};

}  // namespace tt
