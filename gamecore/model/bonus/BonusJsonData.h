#pragma once
#include <vector>

#include "gamecore/data/remote/BaseJsonValue.h"
#include "gamecore/data/remote/RemoteFields.h"
#include "gamecore/model/bonus/impl/IBonusData.h"

namespace tt {

// Remote twin of the booster definitions (group "bonus"); only the list is remote.
class BonusJsonData final : public BaseJsonValue, public IBonusData {
public:
    using Source = IBonusData;
    static const RemoteFields<BonusJsonData>& Fields();

    std::int32_t id = 0;
    std::string nameEntity;
    std::vector<BonusDataElement> bonuses;

    std::int32_t Id() const override { return id; }
    std::string NameEntity() const override { return nameEntity; }
    const std::vector<BonusDataElement>& Bonuses() const override { return bonuses; }
};

}  // namespace tt
