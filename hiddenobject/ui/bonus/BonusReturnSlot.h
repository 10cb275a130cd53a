#pragma once
// The return slot: the object collected last that still lies in the row goes back to its place in
// the location and its slot empties (the row closes up). It waits for a settled row holding an
// object.
#include "hiddenobject/model/enums/BonusType.h"
#include "hiddenobject/ui/bonus/BonusHiddenActivator.h"

namespace tt {

class BonusReturnSlot : public BonusHiddenActivator {
public:
    EnumID BonusType() const override { return EnumID::Parse(tt::BonusType::ReturnSlot); }
    bool CanActivateBonus() override;

protected:
    void Activate() override;
};

}  // namespace tt
