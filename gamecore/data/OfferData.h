#pragma once
#include "gamecore/data/DefaultEntityData.h"
#include "gamecore/data/impl/IOfferData.h"

namespace tt {

// One packaged offer (an element of assets/data/offers.json).
class OfferData final : public DefaultEntityData, public IOfferData {
public:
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

    std::int32_t Id() const override { return idEntity; }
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

template <typename V>
void VisitFields(V& v, OfferData& r) {
    v("idEntity", r.idEntity);
    v("nameEntity", r.nameEntity);
    v("isDisableAccept", r.isDisableAccept);
    v("offerDuration", r.offerDuration);
    v("rewardValue", r.rewardValue);
    v("startDate", r.startDate);
    v("openScreen", r.openScreen);
    v("typeOffer", r.typeOffer);
    v("offerProduct", r.offerProduct);
    v("linkOpen", r.linkOpen);
    v("imageLink", r.imageLink);
    v("description", r.description);
    v("description2", r.description2);
}

}  // namespace tt
