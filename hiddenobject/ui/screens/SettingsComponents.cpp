/*
 * Puts three UI component types into the registry it is given, each under a string equal to its
 * class name; SettingsScreen is the one registered with its base class, MenuScreen, as well.
 */
#include "hiddenobject/ui/screens/SettingsComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "gamecore/data/notifications/INotificationPermission.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "hiddenobject/ui/screens/LangUIItem.h"
#include "hiddenobject/ui/screens/SettingsScreen.h"
#include "hiddenobject/ui/screens/SettingsSwitch.h"

namespace tt {

void RegisterSettingsComponents(ComponentRegistry& registry) {
    registry.Register<SettingsScreen, MenuScreen>("SettingsScreen");
    registry.Register<SettingsSwitch>("SettingsSwitch");
    registry.Register<LangUIItem>("LangUIItem");
}

}  // namespace tt
