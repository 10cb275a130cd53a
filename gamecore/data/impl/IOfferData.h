#pragma once
#include <cstdint>
#include <string>

#include "gamecore/data/EnumID.h"
#include "gamecore/data/OfferProduct.h"
#include "gamecore/model/impl/IGameEntityData.h"

namespace tt {

// A time-limited sale of one store product, read by the offer entity and the offer screens.
class IOfferData : public virtual IGameEntityData {
public:
    virtual std::int32_t OfferDuration() const = 0;  // seconds
    virtual std::int32_t RewardValue() const = 0;
    virtual std::string StartDate() const = 0;
    virtual EnumID OpenScreen() const = 0;  // "screen" kind
    virtual EnumID TypeOffer() const = 0;   // "offer" kind
    virtual OfferProduct GetOfferProduct() const = 0;
    virtual std::string LinkOpen() const = 0;
    virtual std::string ImageLink() const = 0;
    virtual std::string Description() const = 0;  // text keys
    virtual std::string Description2() const = 0;
};

}  // namespace tt
