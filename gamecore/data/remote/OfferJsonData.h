#pragma once
#include "gamecore/data/impl/IOfferData.h"
#include "gamecore/data/remote/BaseJsonValue.h"
#include "gamecore/data/remote/RemoteFields.h"

namespace tt {

// Remote twin of one offer (group "offer", keys "<field>_<index>_off").
// Its isDisableAccept has no offer property behind it, so it always stays false.
class OfferJsonData final : public BaseEntityJsonValue, public IOfferData {
public:
    using Source = IOfferData;
    static const RemoteFields<OfferJsonData>& Fields();

    TT_OFFER_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)
};

}  // namespace tt
