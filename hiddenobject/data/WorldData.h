#pragma once
#include <string>
#include <utility>
#include <vector>

#include "hiddenobject/data/CheckPointWorld.h"
#include "hiddenobject/data/LevelJson.h"

namespace tt {

// One world: its name key, one icon per level, the checkpoints (ascending by level) and the levels.
class WorldData {
public:
    // The checkpoints around a 0-based level position: (previous, next). The first stretch excludes
    // its upper checkpoint, later stretches include it. Two empty checkpoints when none match.
    std::pair<CheckPointWorld, CheckPointWorld> GetCheckpoint(int level) const;
    // The world's data must hold at least one checkpoint (std::out_of_range otherwise).
    const CheckPointWorld& GetLastCheckpoint() const;
    // Authoring only.
    void SetIcons(std::vector<std::string> icons) { levelIcons = std::move(icons); }

    std::string keyName;
    std::vector<std::string> levelIcons;  // sprite addresses, one per level
    std::vector<CheckPointWorld> checkPoints;
    std::vector<LevelJson> levels;

    friend bool operator==(const WorldData&, const WorldData&) = default;
};

template <typename V>
void VisitFields(V& v, WorldData& r) {
    v("keyName", r.keyName);
    v("levelIcons", r.levelIcons);
    v("checkPoints", r.checkPoints);
    v("levels", r.levels);
}

}  // namespace tt
