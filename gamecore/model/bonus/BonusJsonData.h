#pragma once
#include "gamecore/data/remote/BaseJsonValue.h"
#include "gamecore/data/remote/RemoteFields.h"
#include "gamecore/model/bonus/impl/IBonusData.h"

namespace tt {

// Remote twin of the booster definitions (group "bonus"); only the list is remote.
class BonusJsonData final : public BaseEntityJsonValue, public IBonusData {
public:
    using Source = IBonusData;
    static const RemoteFields<BonusJsonData>& Fields();

    TT_BONUS_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)
};

}  // namespace tt
