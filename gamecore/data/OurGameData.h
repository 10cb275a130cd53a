/*
 * Defines the packaged our-games record: one field list yields both its members and their reading,
 * which follows the base's own fields.
 */
#pragma once
#include "gamecore/data/DefaultEntityData.h"
#include "gamecore/data/impl/IOurGameData.h"

namespace tt {

// Packaged our-games record (assets/data/our_games.json).
class OurGameData final : public DefaultSwitchData, public IOurGameData {
public:
    TT_OUR_GAMES_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)
};

template <typename V>
void VisitFields(V& v, OurGameData& r) {
    VisitFields(v, static_cast<DefaultSwitchData&>(r));
    TT_OUR_GAMES_FIELDS(TT_VISIT_FIELD, TT_NO_FIELD)
}

}  // namespace tt
