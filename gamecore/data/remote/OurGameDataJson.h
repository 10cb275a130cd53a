#pragma once
#include "gamecore/data/impl/IOurGameData.h"
#include "gamecore/data/remote/BaseJsonValue.h"
#include "gamecore/data/remote/RemoteFields.h"

namespace tt {

// Remote twin of the our-games record (group "our_games").
class OurGameDataJson final : public BaseJsonValue, public IOurGameData {
public:
    using Source = IOurGameData;
    static const RemoteFields<OurGameDataJson>& Fields();

    TT_OUR_GAMES_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)
};

}  // namespace tt
