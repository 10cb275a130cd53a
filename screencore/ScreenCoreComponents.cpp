#include "screencore/ScreenCoreComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "gamecore/screensystem/EntityResources.h"
#include "gamecore/screensystem/ScreenComponents.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/Loading.h"
#include "screencore/ui/SelectLevelScreen.h"

namespace tt {

void RegisterScreenCoreComponents(ComponentRegistry& registry) {
    RegisterScreenComponents(registry);
    registry.Register<Loading>("Loading");
    registry.Register<SelectLevelScreen, BaseScreen>("SelectLevelScreen");
    EntityResources::SetTemplateNamer([](EnumID id) { return ScreenTemplateName(id); });
}

}  // namespace tt
