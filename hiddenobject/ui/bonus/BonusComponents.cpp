/*
 * Fills the component registry with the booster buttons, the compass marker, the start points and
 * the two booster screens, so that templates can create them by name. The second type argument
 * names a component's base, and the booster bases are registered ahead of the classes built on
 * them.
 */
#include "hiddenobject/ui/bonus/BonusComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "gamecore/screensystem/MenuScreen.h"
#include "hiddenobject/loader/LocationManager.h"
#include "hiddenobject/ui/bonus/BonusCompass.h"
#include "hiddenobject/ui/bonus/BonusFreezeTime.h"
#include "hiddenobject/ui/bonus/BonusMagneto.h"
#include "hiddenobject/ui/bonus/BonusReturnSlot.h"
#include "hiddenobject/ui/bonus/BuyBonusScreen.h"
#include "hiddenobject/ui/bonus/CompassPoint.h"
#include "hiddenobject/ui/bonus/InfoBoosterScreen.h"
#include "hiddenobject/ui/bonus/StartBoosterPoint.h"
#include "hiddenobject/world/WorldComponents.h"

namespace tt {

void RegisterBonusComponents(ComponentRegistry& registry) {
    // BonusActivator leaves BonusType and Activate pure virtual, so no object of it can be made;
    // it is registered as abstract, to serve as a base for the entries below.
    registry.RegisterAbstract<BonusActivator>("BonusActivator");
    registry.RegisterAbstract<BonusHiddenActivator, BonusActivator>("BonusHiddenActivator");
    registry.RegisterAbstract<BonusTimerActivator, BonusHiddenActivator>("BonusTimerActivator");
    registry.Register<BonusMagneto, BonusHiddenActivator>("BonusMagneto");
    registry.Register<BonusReturnSlot, BonusHiddenActivator>("BonusReturnSlot");
    registry.Register<BonusCompass, BonusTimerActivator>("BonusCompass");
    registry.Register<BonusFreezeTime, BonusTimerActivator>("BonusFreezeTime");
    registry.Register<CompassPoint>("CompassPoint");
    RegisterWorldComponents(registry);  // the base of the start points
    // SelectLocationObject is named as the base here, so the world components go in first.
    registry.Register<StartBoosterPoint, SelectLocationObject>("StartBoosterPoint");
    registry.Register<BuyBonusScreen, MenuScreen>("BuyBonusScreen");
    registry.Register<InfoBoosterScreen, MenuScreen>("InfoBoosterScreen");
}

}  // namespace tt
