#pragma once
// Reads the packaged data of the level flow, the walk animations and the boosters from JSON files.
// Every problem throws DataError naming the file and the field.
#include <filesystem>

#include "gamecore/model/bonus/BonusData.h"
#include "hiddenobject/data/HiddenGameData.h"
#include "hiddenobject/data/MovementObjectsData.h"
#include "hiddenobject/data/WorldData.h"

namespace tt {

class HiddenDataFiles {
public:
    struct HiddenPackage {
        HiddenGameData hiddenData;
        MovementObjectsData moveData;
    };

    // hidden_game.json: the balancing values and the paths, relative to its folder, of the world
    // files ("worlds"), the test level ("testLevel") and the walk animations ("movement").
    static HiddenPackage LoadHiddenGame(const std::filesystem::path& file);
    static WorldData LoadWorld(const std::filesystem::path& file);
    static LevelJson LoadLevel(const std::filesystem::path& file);
    // Offsets are [x, y].
    static MovementObjectsData LoadMovement(const std::filesystem::path& file);
    static BonusData LoadBonus(const std::filesystem::path& file);
};

}  // namespace tt
