/*
 * Fills a component registry with the types that locations and their loading use, each under a
 * string name. A type with a registered parent passes that parent as the second template argument,
 * and the parents stand above the types that name them.
 */
#include "hiddenobject/world/WorldComponents.h"

#include "engine/core/Container.h"
#include "engine/input/InputSystem.h"
#include "engine/templates/ComponentRegistry.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/tutorial/TutorialController.h"
#include "hiddenobject/data/MainData.h"
#include "hiddenobject/loader/AssetRefRenderer.h"
#include "hiddenobject/loader/LocationManager.h"
#include "hiddenobject/world/AnimationHiddenLocationObject.h"
#include "hiddenobject/world/AreaLocationView.h"
#include "hiddenobject/world/CameraRepiter.h"
#include "hiddenobject/world/Clouds.h"
#include "hiddenobject/world/HeightPositionObject.h"
#include "hiddenobject/world/HiddenLocationObject.h"
#include "hiddenobject/world/Location.h"
#include "hiddenobject/world/LocationObjects.h"
#include "hiddenobject/world/SelectLocationCollider.h"
#include "hiddenobject/world/SelectLocationObject.h"
#include "hiddenobject/world/WayPoint.h"

namespace tt {

void RegisterWorldComponents(ComponentRegistry& registry) {
    // OnSelect is pure virtual, so this type cannot be created by itself; it is registered as
    // abstract to serve as a parent.
    registry.RegisterAbstract<SelectLocationObject>("SelectLocationObject");
    registry.Register<HiddenLocationObject, SelectLocationObject>("HiddenLocationObject");
    // This completes a chain of three: AnimationHiddenLocationObject, HiddenLocationObject,
    // SelectLocationObject.
    registry.Register<AnimationHiddenLocationObject, HiddenLocationObject>("AnimationHiddenLocationObject");
    registry.Register<WayPoint>("WayPoint");
    registry.Register<LocationObjects>("LocationObjects");
    registry.Register<AreaLocationView>("AreaLocationView");
    registry.Register<HeightPositionObject>("HeightPositionObject");
    registry.Register<Clouds>("Clouds");
    // It names no parent because it derives straight from Component and only points to a
    // SelectLocationObject through a field.
    registry.Register<SelectLocationCollider>("SelectLocationCollider");
    registry.Register<CameraRepiter>("CameraRepiter");
    registry.Register<Location>("Location");
    registry.Register<AssetRefRenderer>("AssetRefRenderer");
    registry.Register<LocationManager>("LocationManager");
}

}  // namespace tt
