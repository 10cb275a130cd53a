/*
 * Builds the remote twins of the level flow's numbers and the boosters, then offers them to the
 * configuration root. Init picks a source for each twin, copies it together with the replacement
 * values, and checks the level flow's numbers against that same source. FillGroups publishes
 * whatever twins Init has left in the editor.
 */
#include "hiddenobject/data/remote/HiddenRemoteEditor.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"

#include "gamecore/remoteconfig/RemoteConfigInitors.h"
#include "gamecore/remoteconfig/RemoteConfigRoot.h"
#include "hiddenobject/data/MainData.h"
#include "hiddenobject/data/remote/HiddenGroups.h"

namespace tt {

void HiddenRemoteEditor::Register() {
    // Registers a factory, not an instance: each call of it yields a new editor whose twins are
    // null until Init.
    RemoteConfigInitors::Register(ModuleName, [] { return std::make_shared<HiddenRemoteEditor>(); });
}

void HiddenRemoteEditor::Init(const MainGameData& data, const RemoteValues* replaceValues) {
    const auto* mainData = dynamic_cast<const MainData*>(&data);
    // Thrown before the twins are replaced, so a failed cast leaves the existing ones in place.
    if (!mainData) throw std::logic_error("The hidden-object twins need the game's MainData");
    hiddenGameJsonData_ = std::make_shared<HiddenGameJsonData>();
    bonusJsonData_ = std::make_shared<BonusJsonData>();
    // Over the previous build's twins when there was one, so earlier remote values stay the fallbacks.
    const std::shared_ptr<const HiddenRemoteEditor> previous = mainData->GetRemoteInitor();
    const IHiddenGameData& hiddenSource =
        previous ? static_cast<const IHiddenGameData&>(*previous->hiddenGameJsonData_)
                 : *mainData->hiddenData;
    const IBonusData& bonusSource =
        previous ? static_cast<const IBonusData&>(*previous->bonusJsonData_) : *mainData->bonusData;
    RemoteConfigRoot::CopyPropertiesTo(hiddenSource, *hiddenGameJsonData_, replaceValues, -1,
                                       groups::HiddenGroup());
    // Must follow the copy, because it corrects the twin's numbers in place and reads the worlds
    // from the twin.
    KeepPlayableValues(hiddenSource, *hiddenGameJsonData_);
    RemoteConfigRoot::CopyPropertiesTo(bonusSource, *bonusJsonData_, replaceValues, -1, groups::BonusGroup());
}

void HiddenRemoteEditor::KeepPlayableValues(const IHiddenGameData& fallback, HiddenGameJsonData& twin) {
    // A remote value that would break the level flow (an index past a world's levels, a timer of no
    // length) is refused: the fallback's value stays.
    auto keep = [](const char* key, int& value, int fallbackValue, bool ok) {
        if (ok) return;
        // Logged before the overwrite, so the message still shows the refused number.
        log::Error("Remote configuration: {} = {} cannot be used; it stays {}", key, value, fallbackValue);
        value = fallbackValue;
    };
    // The shortest world sets the limit: with worlds of 30 and 12 levels, index 11 passes and 12
    // is refused. With no worlds the limit stays at the maximum; a world without levels makes it
    // 0, which refuses every index.
    std::size_t fewestLevels = std::numeric_limits<std::size_t>::max();
    for (const WorldData& world : twin.worlds) fewestLevels = std::min(fewestLevels, world.levels.size());
    keep("indexLevelStartRepeat_hid", twin.indexLevelStartRepeat, fallback.IndexLevelStartRepeat(),
         twin.indexLevelStartRepeat >= 0 &&
             static_cast<std::size_t>(twin.indexLevelStartRepeat) < fewestLevels);
    keep("maxCountHeart_hid", twin.maxCountHeart, fallback.MaxCountHeart(), twin.maxCountHeart > 0);
    keep("timeRestoreHeart_hid", twin.timeRestoreHeart, fallback.TimeRestoreHeart(),
         twin.timeRestoreHeart > 0);
    keep("timeInfinityHearts_hid", twin.timeInfinityHearts, fallback.TimeInfinityHearts(),
         twin.timeInfinityHearts > 0);
}

void HiddenRemoteEditor::FillGroups(RemoteConfigRoot& rootConfig) const {
    // Before Init both twins are null, and no group is added.
    if (hiddenGameJsonData_) rootConfig.AddGroup(groups::HiddenGroup(), *hiddenGameJsonData_);
    if (bonusJsonData_) rootConfig.AddGroup(groups::BonusGroup(), *bonusJsonData_);
}

}  // namespace tt
