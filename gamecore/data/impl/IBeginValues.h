#pragma once
#include <vector>

#include "gamecore/data/CurrencyValueDescription.h"
#include "gamecore/data/impl/IBaseJsonValueInterface.h"

namespace tt {

// Starting balances of a new player.
class IBeginValues : public virtual IBaseJsonValueInterface {
public:
    virtual const std::vector<CurrencyValueDescription>& CurrencyValues() const = 0;
};

}  // namespace tt
