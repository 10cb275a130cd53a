#pragma once
// Shows the location of a level and removes it again. Showing creates the location from its
// template under `world` (progress 0 to 0.5), injects its components, then loads the artwork its
// renderers registered (0.5 to 1) and announces completion; unloading destroys the location and
// releases its artwork. One location is shown at a time.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace tt {

template <typename T>
class FieldTable;
class Container;
class GameObject;
class Location;
class LocationAsset;
class Transform;

class LocationManager : public Component {
public:
    static void Describe(FieldTable<LocationManager>& table);

    // Parent of the locations (the manager's own object when not set).
    Transform* world = nullptr;
    // Shown while no location is.
    GameObject* back = nullptr;

    void Construct(Container& container, AssetDatabase& assets);

    // Loads and shows the location template at `reference` (an asset path).
    void ShowLocation(const std::string& reference);
    void UnloadCurrentLocation();

    // The shared reference registered for the same atlas (one list for the whole game).
    static std::shared_ptr<LocationAsset> TryAddAssetRef(const std::string& atlasPath);
    static const std::vector<std::shared_ptr<LocationAsset>>& Assets() { return assets; }
    // Raised when the location and all its artwork are ready.
    static Event<> onCompleteLocation;
    // Raised instead when the location cannot be shown (its template or artwork does not load, or
    // the template does not make a location), with the reason; what was made of it is gone again.
    Event<std::string> onFailLocation;
    Event<float> onProgressTick;

    Location* CurrentLocation() const { return currentLocation_; }
    bool IsLocationLoaded() const { return isLocationLoaded_; }
    float Progress() const { return progress_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine Show(std::string reference);
    void Complete();
    void Fail(const std::string& reason);
    // Destroys what was made of the location and releases its artwork.
    void Discard();
    GameObject* Create(const JsonAsset& json, const std::string& reference);

    static std::vector<std::shared_ptr<LocationAsset>> assets;

    Container* container_ = nullptr;
    AssetDatabase* db_ = nullptr;
    Location* currentLocation_ = nullptr;
    GameObject* currentObject_ = nullptr;
    RoutineHandle showing_;
    int countLoadedAssets_ = 0;
    float progress_ = 0;
    bool isLocationLoaded_ = false;
    // Replaced by every show and dropped by unloading and destruction: artwork loads that finish
    // later find it gone and do nothing.
    std::shared_ptr<int> token_;
};

}  // namespace tt
