#include "hiddenobject/data/remote/HiddenGameJsonData.h"

#include "gamecore/remoteconfig/ConfigFieldBuilder.h"

// The twin's fields: the progression values, then the level flow's own.
#define TT_HIDDEN_TWIN_FIELDS(FIELD, KEPT) \
    TT_MAIN_PLAY_FIELDS(FIELD, KEPT)       \
    TT_HIDDEN_GAME_FIELDS(FIELD, KEPT)

namespace tt {

TT_DEFINE_REMOTE_FIELDS(HiddenGameJsonData, TT_HIDDEN_TWIN_FIELDS)

}  // namespace tt
