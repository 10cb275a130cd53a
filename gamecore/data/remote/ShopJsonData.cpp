/*
 * Builds the shop twin's table from the list that declares its fields.
 */
#include "gamecore/data/remote/ShopJsonData.h"

#include "gamecore/remoteconfig/ConfigFieldBuilder.h"

namespace tt {

TT_DEFINE_REMOTE_FIELDS(ShopJsonData, TT_SHOP_FIELDS)

}  // namespace tt
