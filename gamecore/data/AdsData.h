/*
 * Declares the ads record's members and visits them from the same macro list, TT_ADS_FIELDS.
 */
#pragma once
#include "gamecore/data/DefaultEntityData.h"
#include "gamecore/data/impl/IAdsEntityData.h"

namespace tt {

// Packaged ads record (assets/data/ads.json).
class AdsData final : public DefaultEntityData, public IAdsEntityData {
public:
    TT_ADS_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)
};

template <typename V>
void VisitFields(V& v, AdsData& r) {
    // The cast selects the base overload; without it this function would call itself.
    VisitFields(v, static_cast<DefaultEntityData&>(r));
    TT_ADS_FIELDS(TT_VISIT_FIELD, TT_NO_FIELD)
}

}  // namespace tt
