#pragma once
#include "gamecore/data/impl/IOfferData.h"
#include "gamecore/data/remote/BaseJsonValue.h"
#include "gamecore/data/remote/RemoteFields.h"

namespace tt {

// Remote twin of one offer (group "offer", keys "<field>_<index>_off").
// Its isDisableAccept has no offer property behind it, so it always stays false.
class OfferJsonData final : public BaseJsonValue, public IOfferData {
public:
    using Source = IOfferData;
    static const RemoteFields<OfferJsonData>& Fields();

    std::int32_t id = 0;
    std::string nameEntity;
    std::int32_t offerDuration = 0;
    std::int32_t rewardValue = 0;
    std::string startDate;
    EnumID openScreen;
    EnumID typeOffer;
    OfferProduct offerProduct;
    std::string linkOpen;
    std::string imageLink;
    std::string description;
    std::string description2;

    std::int32_t Id() const override { return id; }
    std::string NameEntity() const override { return nameEntity; }
    std::int32_t OfferDuration() const override { return offerDuration; }
    std::int32_t RewardValue() const override { return rewardValue; }
    std::string StartDate() const override { return startDate; }
    EnumID OpenScreen() const override { return openScreen; }
    EnumID TypeOffer() const override { return typeOffer; }
    OfferProduct GetOfferProduct() const override { return offerProduct; }
    std::string LinkOpen() const override { return linkOpen; }
    std::string ImageLink() const override { return imageLink; }
    std::string Description() const override { return description; }
    std::string Description2() const override { return description2; }
};

}  // namespace tt
