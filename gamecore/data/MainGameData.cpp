/*
 * Fills the packaged records from the JSON files of one folder and answers for them through
 * getters that let the remote configuration put its twin in their place. Load has to run before
 * LoadTutorials, which reads the graph paths it collects, and before GetRemoteConfigInitor, which
 * goes by the module name it stores. The profile icons take another path: they are built from an
 * atlas when first asked for.
 */
#include "gamecore/data/MainGameData.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Atlas.h"
#include "gamecore/data/JsonFields.h"
#include "gamecore/remoteconfig/RemoteConfigInitors.h"
#include "gamecore/screensystem/EntityResources.h"
#include "gamecore/tutorial/GameTutorialGraphData.h"
#include "gamecore/tutorial/TutorialGraphLoader.h"

namespace tt {

namespace {

// assets/data/main.json
struct MainSettings {
    std::string nameAsembly;
    std::vector<std::string> tutorials;
};
template <typename V>
void VisitFields(V& v, MainSettings& r) {
    v("nameAsembly", r.nameAsembly);
    v("tutorials", r.tutorials);
}

// assets/data/remote_config.json
struct RemoteConfigSettings {
    std::int32_t fetchTimeDelay = 3600;
    std::string projectName;
    bool isFetchEnable = true;
};
template <typename V>
void VisitFields(V& v, RemoteConfigSettings& r) {
    v("fetchTimeDelay", r.fetchTimeDelay);
    v("projectName", r.projectName);
    v("isFetchEnable", r.isFetchEnable);
}

// Each call makes a new object, so a pointer taken from an earlier load keeps the old record alive
// and unchanged.
template <typename T>
std::shared_ptr<T> LoadShared(const std::filesystem::path& path) {
    return std::make_shared<T>(json_fields::LoadRecordFile<T>(path));
}

}  // namespace

// remoteConfig_ is built after the public records but before spritesIcons_, so the
// RemoteConfigData constructor is handed a container whose icon list does not exist yet.
MainGameData::MainGameData() : remoteConfig_(std::make_unique<RemoteConfigData>(*this)) {}

MainGameData::~MainGameData() = default;

std::filesystem::path MainGameData::PackagedDataDir() {
    return std::filesystem::path(TT_ASSETS_DIR) / "data";
}

// Files are read one after another, so an error in a later file leaves the earlier records already
// replaced.
void MainGameData::Load(const std::filesystem::path& dataDir) {
    using json_fields::LoadRecordFile;
    const auto main = LoadRecordFile<MainSettings>(dataDir / "main.json");
    nameAsembly = main.nameAsembly;
    // Asset paths: relative to the assets folder (absolute ones as they are).
    tutorialFiles.clear();
    // The path operator / drops its left side when the right one is absolute, which is how
    // absolute entries pass through unchanged.
    for (const std::string& file : main.tutorials)
        tutorialFiles.push_back(std::filesystem::path(TT_ASSETS_DIR) / file);
    // Graphs of an earlier load belong to the old file list; LoadTutorials fills this again.
    tutorials.clear();
    adsData = LoadShared<AdsData>(dataDir / "ads.json");
    ourGames = LoadShared<OurGameData>(dataDir / "our_games.json");
    leaderboard = LoadShared<LeaderboardData>(dataDir / "leaderboard.json");
    shopData = LoadShared<ShopData>(dataDir / "shop.json");
    beginCurrencyValue = LoadShared<BeginCurrencyValue>(dataDir / "begin_currency.json");
    notificationData = LoadShared<NotificationData>(dataDir / "notifications.json");
    sfxData = LoadShared<SfxData>(dataDir / "sfx.json");
    serviceData = LoadShared<ServiceData>(dataDir / "service.json");
    offers.clear();
    // The loaded vector is a temporary that lives until the loop ends, so its elements can be
    // moved out instead of copied.
    for (OfferData& offer : LoadRecordFile<std::vector<OfferData>>(dataDir / "offers.json")) {
        offers.push_back(std::make_shared<OfferData>(std::move(offer)));
    }
    const std::filesystem::path analyticsFile = dataDir / "analytics.json";
    // The list needs its own loader because the class of each record depends on the entry's type;
    // the path goes along to name the file in errors.
    analytics = LoadAnalytics(json_fields::ReadTextFile(analyticsFile), analyticsFile.string());
    const auto settings = LoadRecordFile<RemoteConfigSettings>(dataDir / "remote_config.json");
    // The settings are written into the existing object, so references obtained from
    // RemoteConfig() stay valid across loads.
    remoteConfig_->fetchTimeDelay = settings.fetchTimeDelay;
    remoteConfig_->projectName = settings.projectName;
    remoteConfig_->isFetchEnable = settings.isFetchEnable;
}

// The list is assigned only after all graphs are read, so an exception leaves the previous
// tutorials in place.
void MainGameData::LoadTutorials() {
    tutorials = LoadTutorialGraphs(tutorialFiles);
}

// The choice between twin and packaged record is made on each call, so a caller that keeps the
// packaged pointer does not move on to a twin built later. The getters below follow the same
// pattern.
std::shared_ptr<const IAdsEntityData> MainGameData::GetAdsData() const {
    return remoteConfig_->GetAds(adsData);
}
std::shared_ptr<const IShopData> MainGameData::GetShopData() const {
    return remoteConfig_->GetShop(shopData);
}
std::shared_ptr<const IOurGameData> MainGameData::GetOurGameData() const {
    return remoteConfig_->GetOurGame(ourGames);
}
std::shared_ptr<const ILeaderboardData> MainGameData::GetLeaderboard() const {
    return remoteConfig_->GetLeaderboard(leaderboard);
}
std::shared_ptr<const INotificationData> MainGameData::GetNotificationData() const {
    return remoteConfig_->GetNotification(notificationData);
}
std::shared_ptr<const IBeginValues> MainGameData::GetBeginCurrencyValue() const {
    return remoteConfig_->GetBeginCurrency(beginCurrencyValue);
}
std::shared_ptr<const IServiceParam> MainGameData::GetServiceData() const {
    return remoteConfig_->GetServiceParam(serviceData);
}

// The iterator pair selects the range constructor, which converts each pointer to the interface
// type; the offers are shared, not copied.
std::vector<std::shared_ptr<const IOfferData>> MainGameData::PackagedOffers() const {
    return {offers.begin(), offers.end()};
}

std::vector<std::shared_ptr<const IOfferData>> MainGameData::GetOffers() const {
    return remoteConfig_->GetOffers(PackagedOffers());
}

// The raw pointers refer to records owned by analytics, so they must not be kept across a Load,
// which replaces that list.
std::vector<IAnalytic*> MainGameData::Analytics() const {
    std::vector<IAnalytic*> list;
    for (const auto& record : analytics) list.push_back(record.get());
    return list;
}

const std::vector<Sprite>& MainGameData::GetProfileIcons(AssetDatabase& assets) {
    // The atlas is touched only while the list is empty; if no name matches, the next call scans
    // again.
    if (!spritesIcons_.empty()) return spritesIcons_;
    const auto atlas = assets.Load<Atlas>(ProfileIconsAtlas);
    std::vector<std::pair<long, std::string>> numbered;
    for (const std::string& name : atlas->Names()) {
        // "avatar_<n>": ordered by n as a number, so avatar_10 comes after avatar_2.
        const std::size_t underscore = name.find('_');
        if (underscore == std::string::npos || name.substr(0, underscore) != "avatar") continue;
        const std::string number = name.substr(underscore + 1);
        // Only digits may follow the first underscore: "avatar_2_big" leaves "2_big" and is
        // skipped, and std::stol below never meets a sign or a letter.
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
        numbered.emplace_back(std::stol(number), name);
    }
    // Pairs compare by number first and by name on a tie, so "avatar_02" comes before "avatar_2".
    std::sort(numbered.begin(), numbered.end());
    for (const auto& [number, name] : numbered) spritesIcons_.push_back(atlas->Get(name));
    return spritesIcons_;
}

EntityResources* MainGameData::GetEntityResource() const {
    return EntityResources::GetCurrent();
}

void MainGameData::ClearWithSave() const {
    EntityResources::ClearWithSave();
}

std::shared_ptr<IRemoteConfigInitor> MainGameData::GetRemoteConfigInitor() const {
    return RemoteConfigInitors::Create(nameAsembly);
}

}  // namespace tt
