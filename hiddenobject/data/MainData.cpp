#include "hiddenobject/data/MainData.h"

#include "hiddenobject/data/HiddenDataFiles.h"
#include "hiddenobject/data/remote/HiddenRemoteEditor.h"

namespace tt {

MainData::MainData() {
    HiddenRemoteEditor::Register();
}

void MainData::Load(const std::filesystem::path& dataDir) {
    MainGameData::Load(dataDir);
    HiddenDataFiles::HiddenPackage hidden = HiddenDataFiles::LoadHiddenGame(dataDir / "hidden_game.json");
    hiddenData = std::make_shared<HiddenGameData>(std::move(hidden.hiddenData));
    moveData = std::make_shared<MovementObjectsData>(std::move(hidden.moveData));
    bonusData = std::make_shared<BonusData>(HiddenDataFiles::LoadBonus(dataDir / "bonus.json"));
}

std::shared_ptr<const HiddenRemoteEditor> MainData::GetRemoteInitor() const {
    return std::dynamic_pointer_cast<const HiddenRemoteEditor>(RemoteConfig().Initor());
}

std::shared_ptr<const IHiddenGameData> MainData::GetHiddenGameData() const {
    if (const auto initor = GetRemoteInitor(); initor && initor->GetHiddenGameJsonData()) {
        return initor->GetHiddenGameJsonData();
    }
    return hiddenData;
}

std::shared_ptr<const IBonusData> MainData::GetBonusData() const {
    if (const auto initor = GetRemoteInitor(); initor && initor->GetBonusJsonData())
        return initor->GetBonusJsonData();
    return bonusData;
}

}  // namespace tt
