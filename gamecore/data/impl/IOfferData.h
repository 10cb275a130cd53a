#pragma once
#include <cstdint>
#include <string>

#include "gamecore/data/EnumID.h"
#include "gamecore/data/OfferProduct.h"
#include "gamecore/data/RecordFields.h"
#include "gamecore/model/impl/IGameEntityData.h"

// An offer's fields (see gamecore/data/RecordFields.h). The twin has no switch of its own.
#define TT_OFFER_FIELDS(FIELD, KEPT)                                        \
    KEPT(id, Id, Copied)                                                    \
    KEPT(nameEntity, NameEntity, Config)                                    \
    FIELD(std::int32_t, offerDuration, OfferDuration, Config) /* seconds */ \
    FIELD(std::int32_t, rewardValue, RewardValue, Config)                   \
    FIELD(std::string, startDate, StartDate, Config)                        \
    FIELD(EnumID, openScreen, OpenScreen, Copied) /* "screen" kind */       \
    FIELD(EnumID, typeOffer, TypeOffer, Copied)   /* "offer" kind */        \
    FIELD(OfferProduct, offerProduct, GetOfferProduct, Config)              \
    FIELD(std::string, linkOpen, LinkOpen, Config)                          \
    FIELD(std::string, imageLink, ImageLink, Config)                        \
    FIELD(std::string, description, Description, Config) /* text keys */    \
    FIELD(std::string, description2, Description2, Config)

namespace tt {

// A time-limited sale of one store product, read by the offer entity and the offer screens.
class IOfferData : public virtual IGameEntityData {
public:
    TT_OFFER_FIELDS(TT_DECLARE_GETTER, TT_NO_FIELD)
};

}  // namespace tt
