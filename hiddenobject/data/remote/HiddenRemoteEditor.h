#pragma once
// The game module's remote twins: the level flow's numbers ("hidden") and the booster list
// ("bonus"), each built over the previous build's twin or the packaged record.
#include <memory>

#include "gamecore/model/bonus/BonusJsonData.h"
#include "gamecore/remoteconfig/impl/IRemoteConfigInitor.h"
#include "hiddenobject/data/remote/HiddenGameJsonData.h"

namespace tt {

class HiddenRemoteEditor final : public IRemoteConfigInitor {
public:
    // The module name of assets/data/main.json ("nameAsembly").
    static constexpr const char* ModuleName = "hiddenobject";
    // Makes MainGameData find this initor; MainData does it when it is created.
    static void Register();

    // `data` must be the game's MainData.
    void Init(const MainGameData& data, const RemoteValues* replaceValues) override;
    void FillGroups(RemoteConfigRoot& rootConfig) const override;

    std::shared_ptr<const HiddenGameJsonData> GetHiddenGameJsonData() const { return hiddenGameJsonData_; }
    std::shared_ptr<const BonusJsonData> GetBonusJsonData() const { return bonusJsonData_; }

private:
    static void KeepPlayableValues(const IHiddenGameData& fallback, HiddenGameJsonData& twin);

    std::shared_ptr<HiddenGameJsonData> hiddenGameJsonData_;
    std::shared_ptr<BonusJsonData> bonusJsonData_;
};

}  // namespace tt
