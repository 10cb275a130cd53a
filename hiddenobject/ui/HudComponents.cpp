/*
 * Fills the component registry with the parts of the in-level screen and passes the same registry
 * on to the booster and tutorial groups, which add their own.
 */
#include "hiddenobject/ui/HudComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/sfx/AudioManager.h"
#include "gamecore/tutorial/TutorialController.h"
#include "hiddenobject/loader/LocationManager.h"
#include "hiddenobject/ui/GoalView.h"
#include "hiddenobject/ui/GoalsPanel.h"
#include "hiddenobject/ui/LevelPicture.h"
#include "hiddenobject/ui/MainGameScreen.h"
#include "hiddenobject/ui/PlaceObject.h"
#include "hiddenobject/ui/SnowScaler.h"
#include "hiddenobject/ui/SparkleBurst.h"
#include "hiddenobject/ui/WorldTimer.h"
#include "hiddenobject/ui/bonus/BonusComponents.h"

#include "hiddenobject/tutorial/HiddenTutorial.h"

namespace tt {

// The strings are the keys that templates refer to, so they must stay in step with the template
// data even if a class is renamed. A new component needs an entry here or in one of the two groups
// called at the end.
void RegisterHudComponents(ComponentRegistry& registry) {
    registry.Register<MainGameScreen, BaseScreen>("MainGameScreen");
    registry.Register<LevelPicture>("LevelPicture");
    registry.Register<SparkleBurst>("SparkleBurst");
    registry.Register<PlaceObject>("PlaceObject");
    registry.Register<GoalsPanel>("GoalsPanel");
    registry.Register<GoalView>("GoalView");
    registry.Register<WorldTimer>("WorldTimer");
    registry.Register<SnowScaler>("SnowScaler");
    RegisterBonusComponents(registry);
    RegisterHiddenTutorialComponents(registry);
}

}  // namespace tt
