#pragma once
#include "gamecore/data/impl/IAdsEntityData.h"
#include "gamecore/data/remote/BaseJsonValue.h"
#include "gamecore/data/remote/RemoteFields.h"

namespace tt {

// Remote twin of the ads record (group "ads").
class AdsJsonData final : public BaseEntityJsonValue, public IAdsEntityData {
public:
    using Source = IAdsEntityData;
    static const RemoteFields<AdsJsonData>& Fields();

    TT_ADS_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)
};

}  // namespace tt
