#pragma once
#include "gamecore/saves/SaveJson.h"

namespace tt {

// An object that stands for itself in a saved list by one value.
class IArrayItem {
public:
    virtual ~IArrayItem() = default;
    virtual SaveJson GetArrayValue() const = 0;
};

}  // namespace tt
