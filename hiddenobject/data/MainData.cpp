/*
 * Loads the game's records on top of the framework's and decides which source answers for them.
 * Load fills the packaged records and then the tutorials; the getters ask the remote configuration
 * first and fall back to the packaged record when it has none.
 */
#include "hiddenobject/data/MainData.h"

#include "gamecore/data/JsonFields.h"
#include "gamecore/tutorial/GameTutorialGraphData.h"
#include "hiddenobject/data/HiddenDataFiles.h"
#include "hiddenobject/data/remote/HiddenRemoteEditor.h"
#include "hiddenobject/tutorial/HiddenTutorial.h"

namespace tt {

template <typename V>
void VisitFields(V& v, TutorialParam& p) {
    v("arrow", p.arrow);
    v("selectFly", p.selectFly);
    v("topHint", p.topHint);
    v("bottomHint", p.bottomHint);
    v("smallBottomHint", p.smallBottomHint);
}

MainData::MainData() {
    HiddenRemoteEditor::Register();
}

// Every record is replaced by a new object, so a holder of an earlier pointer keeps the old data.
// A file that throws leaves the records assigned before it in place.
void MainData::Load(const std::filesystem::path& dataDir) {
    MainGameData::Load(dataDir);
    HiddenDataFiles::HiddenPackage hidden = HiddenDataFiles::LoadHiddenGame(dataDir / "hidden_game.json");
    hiddenData = std::make_shared<HiddenGameData>(std::move(hidden.hiddenData));
    moveData = std::make_shared<MovementObjectsData>(std::move(hidden.moveData));
    bonusData = std::make_shared<BonusData>(HiddenDataFiles::LoadBonus(dataDir / "bonus.json"));
    LoadGameTutorials(dataDir);
}

void MainData::LoadGameTutorials(const std::filesystem::path& dataDir) {
    // The game's node type must be known before the graphs are read.
    RegisterHiddenTutorialNodes();
    LoadTutorials();
    // The hint boxes and pointers the steps show; a data folder without tutorials needs none.
    if (tutorials.empty()) return;
    auto param = std::make_shared<TutorialParam>(
        json_fields::LoadRecordFile<TutorialParam>(dataDir / "tutorial_param.json"));
    // All graphs share this one parameter object, so a change to it shows in each of them.
    for (const auto& graph : tutorials) graph->paramDefault = param;
}

// The cast gives null when the initor is absent or of another type, which the getters below treat
// as no remote data.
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
