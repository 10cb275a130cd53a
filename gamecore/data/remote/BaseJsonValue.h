#pragma once
#include "gamecore/data/impl/IBaseJsonValueInterface.h"

namespace tt {

// Base of every remote twin.
class BaseJsonValue : public virtual IBaseJsonValueInterface {
public:
    bool isDisableAccept = false;
    bool IsDisableAccept() const override { return isDisableAccept; }
};

}  // namespace tt
