#include "hiddenobject/data/remote/HiddenRemoteEditor.h"

#include <stdexcept>

#include "gamecore/remoteconfig/RemoteConfigInitors.h"
#include "gamecore/remoteconfig/RemoteConfigRoot.h"
#include "hiddenobject/data/MainData.h"
#include "hiddenobject/data/remote/HiddenGroups.h"

namespace tt {

void HiddenRemoteEditor::Register() {
    RemoteConfigInitors::Register(ModuleName, [] { return std::make_shared<HiddenRemoteEditor>(); });
}

void HiddenRemoteEditor::Init(const MainGameData& data, const RemoteValues* replaceValues) {
    const auto* mainData = dynamic_cast<const MainData*>(&data);
    if (!mainData) throw std::logic_error("The hidden-object twins need the game's MainData");
    hiddenGameJsonData = std::make_shared<HiddenGameJsonData>();
    bonusJsonData = std::make_shared<BonusJsonData>();
    // Over the previous build's twins when there was one, so earlier remote values stay the fallbacks.
    const std::shared_ptr<const HiddenRemoteEditor> previous = mainData->GetRemoteInitor();
    const IHiddenGameData& hiddenSource =
        previous ? static_cast<const IHiddenGameData&>(*previous->hiddenGameJsonData) : *mainData->hiddenData;
    const IBonusData& bonusSource =
        previous ? static_cast<const IBonusData&>(*previous->bonusJsonData) : *mainData->bonusData;
    RemoteConfigRoot::CopyPropertiesTo(hiddenSource, *hiddenGameJsonData, replaceValues, -1, groups::HiddenGroup());
    RemoteConfigRoot::CopyPropertiesTo(bonusSource, *bonusJsonData, replaceValues, -1, groups::BonusGroup());
}

void HiddenRemoteEditor::FillGroups(RemoteConfigRoot& rootConfig) const {
    if (hiddenGameJsonData) rootConfig.AddGroup(groups::HiddenGroup(), *hiddenGameJsonData);
    if (bonusJsonData) rootConfig.AddGroup(groups::BonusGroup(), *bonusJsonData);
}

}  // namespace tt
