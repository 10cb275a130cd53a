/*
 * Builds the remote field table from the shared booster field list.
 */
#include "gamecore/model/bonus/BonusJsonData.h"

#include "gamecore/remoteconfig/ConfigFieldBuilder.h"

namespace tt {

TT_DEFINE_REMOTE_FIELDS(BonusJsonData, TT_BONUS_FIELDS)

}  // namespace tt
