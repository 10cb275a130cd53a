#pragma once
// Reads the packaged level data from JSON files; every problem throws DataFileError naming the
// file and the field.
#include <filesystem>

#include "gamecore/util/DataFileError.h"
#include "hiddenobject/data/MovementObjectsData.h"
#include "hiddenobject/data/WorldData.h"

namespace tt {

class HiddenDataFiles {
public:
    static WorldData LoadWorld(const std::filesystem::path& file);
    static MovementObjectsData LoadMovement(const std::filesystem::path& file);
};

}  // namespace tt
