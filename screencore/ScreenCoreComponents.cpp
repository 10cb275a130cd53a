#include "screencore/ScreenCoreComponents.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/templates/ComponentRegistry.h"
#include "gamecore/screensystem/EntityResources.h"
#include "gamecore/screensystem/ScreenComponents.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/ui/CurrencyViewComponent.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/Loading.h"
#include "screencore/ui/SelectLevelScreen.h"
#include "screencore/ui/components/BannerUI.h"
#include "screencore/ui/components/FreeCoinsButton.h"
#include "screencore/ui/components/HeartDisplay.h"
#include "screencore/ui/components/MainButton.h"
#include "screencore/ui/components/StartLevel.h"
#include "screencore/ui/screens/BuyHeartsScreen.h"
#include "screencore/ui/screens/LoseHeartScreen.h"
#include "screencore/ui/screens/StartBoosterScreen.h"

namespace tt {

void RegisterScreenCoreComponents(ComponentRegistry& registry) {
    RegisterScreenComponents(registry);
    registry.Register<Loading>("Loading");
    registry.Register<SelectLevelScreen, BaseScreen>("SelectLevelScreen");
    registry.Register<BuyHeartsScreen, MenuScreen>("BuyHeartsScreen");
    registry.Register<LoseHeartScreen, MenuScreen>("LoseHeartScreen");
    registry.Register<StartBoosterScreen, MenuScreen>("StartBoosterScreen");
    registry.Register<HeartDisplay>("HeartDisplay");
    registry.Register<BannerUI>("BannerUI");
    registry.Register<FreeCoinsButton>("FreeCoinsButton");
    registry.Register<StartLevel>("StartLevel");
    registry.Register<MainButton>("MainButton");
    registry.Register<CurrencyViewComponent>("CurrencyViewComponent");
    EntityResources::SetTemplateNamer([](EnumID id) { return ScreenTemplateName(id); });
}

}  // namespace tt
