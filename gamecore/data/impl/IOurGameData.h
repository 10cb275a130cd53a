#pragma once
#include <string>
#include <vector>

#include "gamecore/data/GameLink.h"
#include "gamecore/data/RecordFields.h"
#include "gamecore/data/impl/IBaseJsonValueInterface.h"

// The our-games record's fields (see gamecore/data/RecordFields.h).
#define TT_OUR_GAMES_FIELDS(FIELD, KEPT)                           \
    FIELD(std::string, mainDescription, MainDescription, Config)   \
    FIELD(std::string, mainGameImageUrl, MainGameImageUrl, Config) \
    FIELD(GameLink, mainItem, MainItem, Config)                    \
    FIELD(const std::vector<GameLink>&, links, Links, Config)      \
    KEPT(isDisableAccept, IsDisableAccept, Config)

namespace tt {

// The list of the maker's other games. IsDisableAccept hides the our-games button.
class IOurGameData : public virtual IBaseJsonValueInterface {
public:
    TT_OUR_GAMES_FIELDS(TT_DECLARE_GETTER, TT_NO_FIELD)
};

}  // namespace tt
