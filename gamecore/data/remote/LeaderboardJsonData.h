#pragma once
#include "gamecore/data/impl/ILeaderboardData.h"
#include "gamecore/data/remote/BaseJsonValue.h"
#include "gamecore/data/remote/RemoteFields.h"

namespace tt {

// Remote twin of the league rules (group "leaderboard").
class LeaderboardJsonData final : public BaseEntityJsonValue, public ILeaderboardData {
public:
    using Source = ILeaderboardData;
    static const RemoteFields<LeaderboardJsonData>& Fields();

    TT_LEADERBOARD_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)
};

}  // namespace tt
