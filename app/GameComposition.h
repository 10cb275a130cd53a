#pragma once
// Puts the real game together over the engine. Three scenes, by build index:
//   0 "loading"  the loading scene (assets/scenes/loading.json): start-up services, progress bar;
//   1 "game"     the game scene (assets/scenes/game.json), brought up by MainInit before any of
//                its other components wakes: scene services, saves, the player, the first screen;
//   2 "process"  an empty scene that lives for the whole run (the time service sits there).
// Around them: the asset database, drawing (render system and interface), input, the mixer, and
// a job that starts every frame (input, finished asset loads, screen size, mixer fades).
// main() creates one after the engine is open and keeps it until the engine has closed.
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Container.h"
#include "engine/core/Event.h"
#include "engine/core/UrlOpener.h"
#include "gamecore/localization/LocaleData.h"
#include "gamecore/settings/GameSettings.h"
#include "gamecore/util/notifications/SystemNotificationPermission.h"
#include "gamecore/util/purchasing/ShopUtil.h"
#include "hiddenobject/data/MainData.h"
#include "screencore/ui/LoadingSetup.h"

namespace tt {

class AnalyticsPlatform;
class AssetPreload;
class AudioMixer;
class CrashReporter;
class GameObject;
class InputSystem;
class PurchaseSheet;
class ReviewSheet;
class RenderSystem;
class Scene;
class ScreensFactory;

class GameComposition {
public:
    static constexpr const char* LoadingSceneName = "loading";
    static constexpr const char* GameSceneName = "game";
    static constexpr const char* ProcessSceneName = "process";
    static constexpr const char* LoadingTemplate = "scenes/loading.json";
    static constexpr const char* GameTemplate = "scenes/game.json";

    // Reads the settings, the packaged data and texts (throws naming the file and field when bad).
    explicit GameComposition(const AppOptions& options);
    ~GameComposition();
    GameComposition(const GameComposition&) = delete;
    GameComposition& operator=(const GameComposition&) = delete;

    // Sets up drawing, input and sound on the open engine, registers the scenes and starts the
    // loading scene.
    void Start();

    const GameSettings& Settings() const { return settings_; }

private:
    void BuildGameScene(Scene& scene);
    ShopUtil::StoreModules StoreModules();
    void BindSceneServices(GameObject& root, Container& container);
    void FramePump();
    // The analytics and crash-report services of the process; the dependency status for the log.
    std::string StartPlatform();
    void Shutdown();

    AppOptions options_;
    GameSettings settings_;
    MainData data_;
    std::unique_ptr<LocaleData> locale_;
    AssetDatabase assets_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<CrashReporter> crash_;
    std::unique_ptr<AnalyticsPlatform> analytics_;
    Container container_;
    std::unique_ptr<Container> sceneContainer_;
    std::unique_ptr<ScreensFactory> screensFactory_;
    // The desktop store's own purchase dialog.
    std::unique_ptr<PurchaseSheet> purchaseSheet_;
    // What the settings screen asks of the device's notifications.
    SystemNotificationPermission notificationPermission_;
    // The desktop store's own review prompt, behind AppReview.
    std::unique_ptr<ReviewSheet> reviewSheet_;
    LoadingSetup loadingSetup_;
    SdlUrlOpener urlOpener_;
    // Pictures downloaded into the cache (the other-games list).
    std::unique_ptr<AssetPreload> assetPreload_;
    int drawHook_ = -1;
    int eventHook_ = -1;
    ScopedConnection quit_;
    ScopedConnection pause_;
    bool pumping_ = false;
};

}  // namespace tt
