/*
 * Ties each end-of-level screen class to its template name and its base class in the component
 * registry.
 */
#include "hiddenobject/ui/screens/EndScreenComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "hiddenobject/ui/screens/BusySlotsScreen.h"
#include "hiddenobject/ui/screens/CompleteWorldRewardScreen.h"
#include "hiddenobject/ui/screens/GameOverScreen.h"
#include "hiddenobject/ui/screens/TimeLeftScreen.h"
#include "hiddenobject/ui/screens/WinScreen.h"

namespace tt {

void RegisterEndScreenComponents(ComponentRegistry& registry) {
    registry.Register<WinScreen, BlurBackScreen>("WinScreen");
    registry.Register<CompleteWorldRewardScreen, BlurBackScreen>("CompleteWorldRewardScreen");
    // Registered as abstract because it serves only as a base here. It describes coinsText, which
    // BusySlotsScreen and GameOverScreen leave out of their own field tables.
    registry.RegisterAbstract<LevelPopupScreen, MenuScreen>("LevelPopupScreen");
    registry.Register<TimeLeftScreen, LevelPopupScreen>("TimeLeftScreen");
    registry.Register<BusySlotsScreen, LevelPopupScreen>("BusySlotsScreen");
    registry.Register<GameOverScreen, LevelPopupScreen>("GameOverScreen");
}

}  // namespace tt
