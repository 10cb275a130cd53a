#pragma once
#include "gamecore/data/remote/BaseJsonValue.h"
#include "gamecore/data/remote/RemoteFields.h"
#include "hiddenobject/data/impl/IHiddenGameData.h"

namespace tt {

// Remote twin of the level flow's data (group "hidden"): the balancing numbers are remote, the
// worlds, the test level and the rest are copied from the packaged data.
class HiddenGameJsonData final : public BaseEntityJsonValue, public IHiddenGameData {
public:
    using Source = IHiddenGameData;
    static const RemoteFields<HiddenGameJsonData>& Fields();

    TT_MAIN_PLAY_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)
    TT_HIDDEN_GAME_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)
};

}  // namespace tt
