#pragma once
#include <vector>

#include "gamecore/model/bonus/BonusDataElement.h"
#include "gamecore/model/impl/IGameEntityData.h"

namespace tt {

// The booster definitions, packaged or remote.
class IBonusData : public virtual IGameEntityData {
public:
    virtual const std::vector<BonusDataElement>& Bonuses() const = 0;
};

}  // namespace tt
