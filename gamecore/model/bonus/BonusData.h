/*
 * Holds the packaged booster definitions, whose members and visitor expand from one shared field
 * list, with the base record's fields visited first.
 */
#pragma once
#include "gamecore/data/DefaultEntityData.h"
#include "gamecore/model/bonus/impl/IBonusData.h"

namespace tt {

// Packaged booster definitions (assets/data/bonus.json).
class BonusData final : public DefaultEntityData, public IBonusData {
public:
    TT_BONUS_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)
};

template <typename V>
void VisitFields(V& v, BonusData& r) {
    VisitFields(v, static_cast<DefaultEntityData&>(r));
    TT_BONUS_FIELDS(TT_VISIT_FIELD, TT_NO_FIELD)
}

}  // namespace tt
