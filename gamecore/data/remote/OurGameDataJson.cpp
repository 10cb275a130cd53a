/*
 * Builds the our-games table from the list that declares the twin's fields.
 */
#include "gamecore/data/remote/OurGameDataJson.h"

#include "gamecore/remoteconfig/ConfigFieldBuilder.h"

namespace tt {

TT_DEFINE_REMOTE_FIELDS(OurGameDataJson, TT_OUR_GAMES_FIELDS)

}  // namespace tt
