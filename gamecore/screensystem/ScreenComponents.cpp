/*
 * Links the component names used in templates to the C++ types that implement them. Screen classes
 * and single services are registered directly, while the tutorial, button, sprite group, scene
 * link and safe area types are added by functions of their own. The strings are the names that
 * templates refer to, so changing one here means changing the templates that use it.
 */
#include "gamecore/screensystem/ScreenComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "gamecore/screensystem/BackButton.h"
#include "gamecore/screensystem/BaseScreen.h"
#include "gamecore/screensystem/BlurBackScreen.h"
#include "gamecore/screensystem/EntityResources.h"
#include "gamecore/screensystem/MenuScreen.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/screensystem/ScreenSelectButton.h"
#include "gamecore/screensystem/pages/ScreenPage.h"
#include "gamecore/sfx/AudioManager.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/tutorial/TutorialVisuals.h"
#include "gamecore/ui/CustomButton.h"
#include "gamecore/ui/LocalizedText.h"
#include "gamecore/ui/PriceTag.h"
#include "gamecore/ui/SafeArea.h"
#include "gamecore/ui/SceneLinks.h"
#include "gamecore/ui/ScreenScaler.h"
#include "gamecore/ui/SpriteGroup.h"

namespace tt {

void RegisterScreenComponents(ComponentRegistry& registry) {
    registry.Register<BaseScreen>("BaseScreen");
    // The second type names the base. BlurBackScreen::Describe lists only its own fields, so this
    // link is what ties in those of BaseScreen, such as pages.
    registry.Register<BlurBackScreen, BaseScreen>("BlurBackScreen");
    registry.Register<MenuScreen, BlurBackScreen>("MenuScreen");
    registry.Register<ScreenSelectButton>("ScreenSelectButton");
    registry.Register<BackButton>("BackButton");
    registry.Register<ScreenPage>("ScreenPage");
    registry.Register<ScreenRoot>("ScreenRoot");
    registry.Register<EntityResources>("EntityResources");
    registry.Register<TutorialController>("TutorialController");
    RegisterTutorialComponents(registry);
    registry.Register<ScreenScaler>("ScreenScaler");
    registry.Register<PriceTag>("PriceTag");
    registry.Register<AudioManager>("AudioManager");
    registry.Register<LocalizedText>("LocalizedText");
    RegisterCustomButtonComponents(registry);
    RegisterSpriteGroupComponents(registry);
    RegisterSceneLinkComponents(registry);
    RegisterSafeAreaComponents(registry);
}

}  // namespace tt
