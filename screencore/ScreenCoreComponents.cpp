/*
 * Registers the shared screens and their widgets in a component registry and tells the screen
 * system how to find a screen's template. Control goes first to the screen system's own
 * registration, then through the types here, and last to the template namer. Screens pass their
 * parent class as the second template argument, while plain widgets are registered without one.
 * The strings are the names templates refer to, so renaming one means changing the templates that
 * use it.
 */
#include "screencore/ScreenCoreComponents.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/UrlOpener.h"
#include "engine/templates/ComponentRegistry.h"
#include "gamecore/data/loader/AssetPreload.h"
#include "gamecore/screensystem/EntityResources.h"
#include "gamecore/screensystem/ScreenComponents.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/ui/CurrencyViewComponent.h"
#include "gamecore/ui/components/AudioButton.h"
#include "gamecore/ui/components/FpsCounter.h"
#include "gamecore/ui/components/SizeBack.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/Loading.h"
#include "screencore/ui/SelectLevelScreen.h"
#include "screencore/ui/components/BannerUI.h"
#include "screencore/ui/components/HeartDisplay.h"
#include "screencore/ui/components/MainButton.h"
#include "screencore/ui/components/StartLevel.h"
#include "screencore/ui/ourgames/OurGameButton.h"
#include "screencore/ui/ourgames/OurGameItem.h"
#include "screencore/ui/ourgames/OurGamesScreen.h"
#include "screencore/ui/profile/PlayerAvatar.h"
#include "screencore/ui/profile/ProfileIcon.h"
#include "screencore/ui/profile/ProfileScreen.h"
#include "screencore/ui/screens/BuyHeartsScreen.h"
#include "screencore/ui/screens/FlyStarScreen.h"
#include "screencore/ui/screens/LoseHeartScreen.h"
#include "screencore/ui/screens/PlainPopupScreen.h"
#include "screencore/ui/screens/StartBoosterScreen.h"
#include "screencore/ui/screens/WaitScreen.h"
#include "screencore/ui/shop/NotEnoughMoneyScreen.h"
#include "screencore/ui/shop/OfferButton.h"
#include "screencore/ui/shop/OfferDeepLink.h"
#include "screencore/ui/shop/OfferScreen.h"
#include "screencore/ui/shop/ShopItem.h"
#include "screencore/ui/shop/ShopScreen.h"

namespace tt {

void RegisterScreenCoreComponents(ComponentRegistry& registry) {
    // BaseScreen, MenuScreen and BlurBackScreen serve as parents below but are not registered in
    // this function, so keep this call ahead of the lines that name them.
    RegisterScreenComponents(registry);
    registry.Register<Loading>("Loading");
    registry.Register<SelectLevelScreen, BaseScreen>("SelectLevelScreen");
    registry.Register<BuyHeartsScreen, MenuScreen>("BuyHeartsScreen");
    registry.Register<LoseHeartScreen, MenuScreen>("LoseHeartScreen");
    registry.Register<FlyStarScreen, BaseScreen>("FlyStarScreen");
    registry.Register<StartBoosterScreen, MenuScreen>("StartBoosterScreen");
    registry.Register<HeartDisplay>("HeartDisplay");
    registry.Register<BannerUI>("BannerUI");
    registry.Register<StartLevel>("StartLevel");
    registry.Register<MainButton>("MainButton");
    registry.Register<CurrencyViewComponent>("CurrencyViewComponent");
    registry.Register<AudioButton>("AudioButton");
    registry.Register<FpsCounter>("FpsCounter");
    registry.Register<SizeBack>("SizeBack");
    registry.Register<PlainPopupScreen, MenuScreen>("PlainPopupScreen");
    // PlainPopupScreen is registered just above, which makes the chain WaitScreen,
    // PlainPopupScreen, MenuScreen.
    registry.Register<WaitScreen, PlainPopupScreen>("WaitScreen");
    registry.Register<ShopItem>("ShopItem");
    registry.Register<ShopScreen, BlurBackScreen>("ShopScreen");
    registry.Register<NotEnoughMoneyScreen, MenuScreen>("NotEnoughMoneyScreen");
    registry.Register<OfferScreen, MenuScreen>("OfferScreen");
    registry.Register<OfferButton>("OfferButton");
    registry.Register<OfferDeepLink>("OfferDeepLink");
    registry.Register<ProfileScreen, MenuScreen>("ProfileScreen");
    registry.Register<ProfileIcon>("ProfileIcon");
    registry.Register<PlayerAvatar>("PlayerAvatar");
    registry.Register<OurGamesScreen, BlurBackScreen>("OurGamesScreen");
    registry.Register<OurGameItem>("OurGameItem");
    registry.Register<OurGameButton>("OurGameButton");
    // The namer captures nothing, so it stays valid after this function returns. It turns 114 into
    // "shop" and 120 into "not_enough_money"; a number outside 101 to 136 gives an empty name.
    EntityResources::SetTemplateNamer([](EnumID id) { return ScreenTemplateName(id); });
}

}  // namespace tt
