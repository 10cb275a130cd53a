#pragma once
// The packaged designer data, loaded once from assets/data/ and read-only afterwards. Every record
// getter hands out the remote twin once the remote configuration has built one.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "gamecore/data/AdsData.h"
#include "gamecore/data/BeginCurrencyValue.h"
#include "gamecore/data/LeaderboardData.h"
#include "gamecore/data/NotificationData.h"
#include "gamecore/data/OfferData.h"
#include "gamecore/data/OurGameData.h"
#include "gamecore/data/ServiceData.h"
#include "gamecore/data/SfxData.h"
#include "gamecore/data/ShopData.h"
#include "gamecore/data/analytics/DefaultAnalyticData.h"
#include "gamecore/remoteconfig/RemoteConfigData.h"

namespace tt {

class GameTutorialGraphData;
class AssetDatabase;
class EntityResources;
class IRemoteConfigInitor;

class MainGameData {
public:
    MainGameData();
    virtual ~MainGameData();
    MainGameData(const MainGameData&) = delete;
    MainGameData& operator=(const MainGameData&) = delete;

    // The packaged folder of the records: <assets>/data.
    static std::filesystem::path PackagedDataDir();

    // Reads every record file of `dataDir`; throws DataError naming the file and the field.
    // The game module's container extends it with its own records.
    virtual void Load(const std::filesystem::path& dataDir);

    std::string nameAsembly;  // the game module whose initor builds its remote twins
    std::shared_ptr<AdsData> adsData = std::make_shared<AdsData>();
    std::shared_ptr<OurGameData> ourGames = std::make_shared<OurGameData>();
    std::shared_ptr<LeaderboardData> leaderboard = std::make_shared<LeaderboardData>();
    std::shared_ptr<ShopData> shopData = std::make_shared<ShopData>();
    std::shared_ptr<BeginCurrencyValue> beginCurrencyValue = std::make_shared<BeginCurrencyValue>();
    std::shared_ptr<NotificationData> notificationData = std::make_shared<NotificationData>();
    std::shared_ptr<SfxData> sfxData = std::make_shared<SfxData>();
    std::vector<std::shared_ptr<OfferData>> offers;
    std::shared_ptr<ServiceData> serviceData = std::make_shared<ServiceData>();
    // The tutorial graphs, in the order main.json lists their files (asset paths). Their steps
    // include the game module's node types, so the module reads them (LoadTutorials) once it has
    // registered its types; the framework alone lists the files and reads none.
    std::vector<std::filesystem::path> tutorialFiles;
    std::vector<std::shared_ptr<GameTutorialGraphData>> tutorials;
    // Throws DataError naming the file and the node of a graph that cannot run.
    void LoadTutorials();
    // The analytics services, in the order events reach them (assets/data/analytics.json).
    std::vector<std::shared_ptr<DefaultAnalyticData>> analytics;

    // Remote twin when the remote configuration built one, else the packaged record.
    std::shared_ptr<const IAdsEntityData> GetAdsData() const;
    std::shared_ptr<const IShopData> GetShopData() const;
    std::shared_ptr<const IOurGameData> GetOurGameData() const;
    std::shared_ptr<const ILeaderboardData> GetLeaderboard() const;
    std::shared_ptr<const INotificationData> GetNotificationData() const;
    std::shared_ptr<const IBeginValues> GetBeginCurrencyValue() const;
    std::shared_ptr<const IServiceParam> GetServiceData() const;
    std::vector<std::shared_ptr<const IOfferData>> GetOffers() const;
    // The packaged offers, in order (the remote offers are built over these).
    std::vector<std::shared_ptr<const IOfferData>> PackagedOffers() const;

    const std::vector<std::shared_ptr<GameTutorialGraphData>>& Tutorials() const { return tutorials; }
    const SfxData& GetSfxData() const { return *sfxData; }
    std::vector<IAnalytic*> Analytics() const;
    // The profile pictures: the "avatar_<n>" sprites of the interface atlas, by n (numeric order),
    // loaded on the first call and kept.
    const std::vector<Sprite>& GetProfileIcons(AssetDatabase& assets);
    // The screens' resources of the loaded scenes (found once, kept until ClearWithSave).
    EntityResources* GetEntityResource() const;
    void ClearWithSave() const;
    const std::string& NameAsembly() const { return nameAsembly; }
    RemoteConfigData& RemoteConfig() { return *remoteConfig_; }
    const RemoteConfigData& RemoteConfig() const { return *remoteConfig_; }

    // A new initor of the game module named by nameAsembly; none when it has no initor.
    std::shared_ptr<IRemoteConfigInitor> GetRemoteConfigInitor() const;

    static constexpr const char* ProfileIconsAtlas = "atlases/ui.json";

private:
    std::unique_ptr<RemoteConfigData> remoteConfig_;
    std::vector<Sprite> spritesIcons_;
};

}  // namespace tt
