#pragma once
#include <vector>

#include "gamecore/data/RecordFields.h"
#include "gamecore/model/bonus/BonusDataElement.h"
#include "gamecore/model/impl/IGameEntityData.h"

// The booster definitions' fields (see gamecore/data/RecordFields.h); only the list is remote.
#define TT_BONUS_FIELDS(FIELD, KEPT)     \
    KEPT(id, Id, Copied)                 \
    KEPT(nameEntity, NameEntity, Copied) \
    FIELD(const std::vector<BonusDataElement>&, bonuses, Bonuses, Config)

namespace tt {

// The booster definitions, packaged or remote.
class IBonusData : public virtual IGameEntityData {
public:
    TT_BONUS_FIELDS(TT_DECLARE_GETTER, TT_NO_FIELD)
};

}  // namespace tt
