/*
 * Enters the level path's four component classes in the registry under string names. Each string
 * equals its class name; renaming a class does not change its string, so the two have to be kept
 * in step by hand.
 */
#include "hiddenobject/ui/levels/LevelComponents.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/templates/ComponentRegistry.h"
#include "gamecore/model/GamePlayer.h"
#include "hiddenobject/ui/levels/LevelItem.h"
#include "hiddenobject/ui/levels/LevelStarsRecorder.h"
#include "hiddenobject/ui/levels/LevelsScroll.h"
#include "hiddenobject/ui/levels/WorldSelector.h"

namespace tt {

void RegisterLevelComponents(ComponentRegistry& registry) {
    registry.Register<LevelItem>("LevelItem");
    registry.Register<LevelsScroll>("LevelsScroll");
    registry.Register<LevelStarsRecorder>("LevelStarsRecorder");
    registry.Register<WorldSelector>("WorldSelector");
}

}  // namespace tt
