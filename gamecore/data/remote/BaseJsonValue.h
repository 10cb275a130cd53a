#pragma once
#include <cstdint>
#include <string>

#include "gamecore/data/DefaultEntityData.h"

namespace tt {

// Base of every remote twin: its switch, as the packaged records have one; a twin is told from a
// packaged record by this base.
class BaseJsonValue : public DefaultSwitchData {};

// Base of the twins of entity records: their identity.
class BaseEntityJsonValue : public BaseJsonValue, public virtual IGameEntityData {
public:
    std::int32_t id = 0;
    std::string nameEntity;

    std::int32_t Id() const override { return id; }
    std::string NameEntity() const override { return nameEntity; }
};

}  // namespace tt
