/*
 * Builds the ads twin's table from the list that declares its fields.
 */
#include "gamecore/data/remote/AdsJsonData.h"

#include "gamecore/remoteconfig/ConfigFieldBuilder.h"

namespace tt {

TT_DEFINE_REMOTE_FIELDS(AdsJsonData, TT_ADS_FIELDS)

}  // namespace tt
