#pragma once
#include <vector>

#include "gamecore/data/DefaultEntityData.h"
#include "gamecore/model/bonus/impl/IBonusData.h"

namespace tt {

// Packaged booster definitions (assets/data/bonus.json).
class BonusData final : public DefaultEntityData, public IBonusData {
public:
    std::vector<BonusDataElement> bonuses;

    std::int32_t Id() const override { return idEntity; }
    std::string NameEntity() const override { return nameEntity; }
    const std::vector<BonusDataElement>& Bonuses() const override { return bonuses; }
};

template <typename V>
void VisitFields(V& v, BonusData& r) {
    v("idEntity", r.idEntity);
    v("nameEntity", r.nameEntity);
    v("isDisableAccept", r.isDisableAccept);
    v("bonuses", r.bonuses);
}

}  // namespace tt
