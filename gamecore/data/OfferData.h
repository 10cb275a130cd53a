#pragma once
#include "gamecore/data/DefaultEntityData.h"
#include "gamecore/data/impl/IOfferData.h"

namespace tt {

// One packaged offer (an element of assets/data/offers.json).
class OfferData final : public DefaultEntityData, public IOfferData {
public:
    TT_OFFER_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)
};

template <typename V>
void VisitFields(V& v, OfferData& r) {
    VisitFields(v, static_cast<DefaultEntityData&>(r));
    TT_OFFER_FIELDS(TT_VISIT_FIELD, TT_NO_FIELD)
}

}  // namespace tt
