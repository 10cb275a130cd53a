/*
 * Builds the offer twin's table from the list that declares its fields.
 */
#include "gamecore/data/remote/OfferJsonData.h"

#include "gamecore/remoteconfig/ConfigFieldBuilder.h"

namespace tt {

TT_DEFINE_REMOTE_FIELDS(OfferJsonData, TT_OFFER_FIELDS)

}  // namespace tt
