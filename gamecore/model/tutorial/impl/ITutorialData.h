#pragma once
#include <string>

#include "gamecore/data/EnumID.h"
#include "gamecore/model/impl/IGameEntityData.h"

namespace tt {

// What a tutorial graph tells its entity: the analytics name and the tutorial kind.
class ITutorialData : public virtual IGameEntityData {
public:
    virtual std::string AnalyticId() const = 0;
    virtual EnumID TypeCondition() const = 0;
};

}  // namespace tt
