/*
 * Builds the league rules' table from the list that declares the twin's fields.
 */
#include "gamecore/data/remote/LeaderboardJsonData.h"

#include "gamecore/remoteconfig/ConfigFieldBuilder.h"

namespace tt {

TT_DEFINE_REMOTE_FIELDS(LeaderboardJsonData, TT_LEADERBOARD_FIELDS)

}  // namespace tt
