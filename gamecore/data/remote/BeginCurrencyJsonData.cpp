/*
 * Builds the starting balances' table from the list that declares the twin's fields.
 */
#include "gamecore/data/remote/BeginCurrencyJsonData.h"

#include "gamecore/remoteconfig/ConfigFieldBuilder.h"

namespace tt {

TT_DEFINE_REMOTE_FIELDS(BeginCurrencyJsonData, TT_BEGIN_CURRENCY_FIELDS)

}  // namespace tt
