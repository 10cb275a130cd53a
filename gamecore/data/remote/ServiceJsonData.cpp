/*
 * Builds the service parameters' table from the list that declares the twin's fields.
 */
#include "gamecore/data/remote/ServiceJsonData.h"

#include "gamecore/remoteconfig/ConfigFieldBuilder.h"

namespace tt {

TT_DEFINE_REMOTE_FIELDS(ServiceJsonData, TT_SERVICE_FIELDS)

}  // namespace tt
