#include "screencore/ScreenCoreComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "gamecore/screensystem/EntityResources.h"
#include "gamecore/screensystem/ScreenComponents.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/Loading.h"

namespace tt {

void RegisterScreenCoreComponents(ComponentRegistry& registry) {
    RegisterScreenComponents(registry);
    registry.Register<Loading>("Loading");
    EntityResources::SetTemplateNamer([](EnumID id) { return ScreenTemplateName(id); });
}

}  // namespace tt
