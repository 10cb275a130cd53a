#pragma once
// The game's packaged data: the framework's records plus the level flow's data, the walk
// animations of moving objects and the boosters. The level-flow numbers and the boosters come
// from the remote configuration when it built them.
#include <filesystem>
#include <memory>

#include "gamecore/data/MainGameData.h"
#include "gamecore/model/bonus/BonusData.h"
#include "hiddenobject/data/HiddenGameData.h"
#include "hiddenobject/data/MovementObjectsData.h"

namespace tt {

class HiddenRemoteEditor;

class MainData : public MainGameData {
public:
    MainData();

    // The framework's records, then hidden_game.json with the level files it names, and
    // bonus.json; throws DataError naming the file and the field.
    void Load(const std::filesystem::path& dataDir) override;
    // The tutorial graphs (with the game's node types) and the hint boxes their steps show.
    void LoadGameTutorials(const std::filesystem::path& dataDir);

    std::shared_ptr<HiddenGameData> hiddenData = std::make_shared<HiddenGameData>();
    std::shared_ptr<MovementObjectsData> moveData = std::make_shared<MovementObjectsData>();
    std::shared_ptr<BonusData> bonusData = std::make_shared<BonusData>();

    // The initor of the last successful remote build, when it is the game's.
    std::shared_ptr<const HiddenRemoteEditor> GetRemoteInitor() const;
    std::shared_ptr<const IHiddenGameData> GetHiddenGameData() const;
    std::shared_ptr<const IBonusData> GetBonusData() const;
    const MovementObjectsData& MoveData() const { return *moveData; }
};

}  // namespace tt
