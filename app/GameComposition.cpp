#include "app/GameComposition.h"

#include <unistd.h>

#include <chrono>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Vitals.h"
#include "engine/host/Engine.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/EngineComponents.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateScenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawSource.h"
#include "gamecore/data/loader/AssetPreload.h"
#include "gamecore/data/loader/LoadScene.h"
#include "gamecore/model/CrashReport.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/screensystem/ScreensFactory.h"
#include "gamecore/sfx/AudioManager.h"
#include "gamecore/timings/TimeUtil.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/util/rateus/AppReview.h"
#include "hiddenobject/autoplay/AutoPlayer.h"
#include "hiddenobject/installer/MainInit.h"
#include "hiddenobject/loader/LocationManager.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/tutorial/HiddenTutorial.h"
#include "hiddenobject/ui/HudComponents.h"
#include "hiddenobject/ui/league/LeagueComponents.h"
#include "hiddenobject/ui/levels/LevelComponents.h"
#include "hiddenobject/ui/levels/LevelStarsRecorder.h"
#include "hiddenobject/ui/screens/EndScreenComponents.h"
#include "hiddenobject/ui/screens/SettingsComponents.h"
#include "hiddenobject/world/WorldComponents.h"
#include "screencore/ScreenCoreComponents.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/Loading.h"
#include "screencore/ui/screens/BackKey.h"
#include "sdk/ads/SandboxAdNetwork.h"
#include "sdk/analytics/AnalyticsPlatform.h"
#include "sdk/crash/CrashReporter.h"
#include "sdk/review/ReviewSheet.h"
#include "sdk/store/PurchaseSheet.h"
#include "sdk/store/RuStore.h"
#include "sdk/store/SandboxRuStoreClient.h"
#include "sdk/store/SandboxStore.h"

namespace tt {

namespace {

std::int64_t NowSeconds() {
    if (TimeUtil::HasWorker()) return TimeUtil::GetCurrentUtcTime() / 1000;
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The first screen: the home screen once the introductory level is passed, else that level.
void ShowFirstScreen(GamePlayer& player) {
    const bool passed = player.GetOneEntity<HiddenGameEntity>().IsZeroLevelPassed();
    const ScreenCoreIdentificator first =
        passed ? ScreenCoreIdentificator::SelectLevel : ScreenCoreIdentificator::MainGame;
    log::Info("First screen: {} ({} ms after start)", ScreenName(ToID(first)),
              Loading::MsSinceProgramStart());
    vitals::Mark("first_screen");
    ScreenHelper::ShowScreen(first);
    Loading::isDone = true;
}

// This installation's identifier for the analytics services: random, made on the first start.
std::string InstallationId() {
    StoredSettings& stored = StoredSettings::Main();
    std::string id = stored.GetString("analytics_instance_id");
    if (id.size() == 32) return id;
    id = CrashReporter::NewEventId();
    stored.SetString("analytics_instance_id", id);
    stored.Save();
    return id;
}

template <typename T>
T* FindInTree(GameObject& root) {
    return root.GetComponentInChildren<T>(true);
}

}  // namespace

GameComposition::GameComposition(const AppOptions& options)
    : options_(options),
      settings_(
          GameSettings::Load(options.settings.empty() ? std::nullopt : std::optional(options.settings))) {
    log::SetMinLevel(log::ParseLevel(settings_.logLevel));
    data_.Load(MainData::PackagedDataDir());
}

GameComposition::~GameComposition() {
    Shutdown();
    CrashReport::SetHandler({});
    AnalyticsPlatform::SetCurrent(nullptr);
    LoadScene::SetAssetRelease({});
}

void GameComposition::Start() {
    Engine* engine = Engine::Current();
    SDL_Renderer* renderer = engine ? engine->Renderer() : nullptr;
    assets_.SetRenderer(renderer);
    if (renderer) {
        render_ = std::make_unique<RenderSystem>(renderer);
        UiDrawSource::Attach();
        drawHook_ = engine->AddDrawHook([this](SDL_Renderer&) {
            if (render_) render_->RenderFrame();
        });
    }
    input_ = std::make_unique<InputSystem>();
    if (engine)
        eventHook_ = engine->AddEventHook([this](const SDL_Event& event) {
            if (input_) input_->HandleEvent(event);
        });
    mixer_ = std::make_unique<AudioMixer>();
    reviewSheet_ = std::make_unique<ReviewSheet>(assets_);
    AppReview::SetClient(std::make_unique<SheetReviewClient>(*reviewSheet_));
    // Everything that holds textures goes while the renderer still exists.
    quit_ = Application::onQuit.Subscribe([this] { Shutdown(); });
    pause_ = Application::onPause.Subscribe([this](bool paused) {
        if (paused && analytics_) analytics_->Persist();
    });

    RegisterEngineComponents(ComponentRegistry::Global());
    RegisterScreenCoreComponents(ComponentRegistry::Global());
    RegisterWorldComponents(ComponentRegistry::Global());
    RegisterHudComponents(ComponentRegistry::Global());
    RegisterLevelComponents(ComponentRegistry::Global());
    RegisterEndScreenComponents(ComponentRegistry::Global());
    RegisterSettingsComponents(ComponentRegistry::Global());
    RegisterLeagueComponents(ComponentRegistry::Global());

    container_.BindInstance<AssetDatabase>(assets_);
    container_.BindInstance<GameSettings>(settings_);
    container_.BindInstance<InputSystem>(*input_);
    container_.BindInstance<AudioMixer>(*mixer_);
    if (render_) container_.BindInstance<RenderSystem>(*render_);
    container_.BindInstance<IUrlOpener>(urlOpener_);
    assetPreload_ = std::make_unique<AssetPreload>(data_, Paths::TemporaryCachePath() / "pictures",
                                                   &MainThreadDispatcher::Post);
    container_.BindInstance<AssetPreload>(*assetPreload_);

    loadingSetup_.data = &data_;
    loadingSetup_.locale = &LocaleData::Instance();
    loadingSetup_.settings = settings_;
    loadingSetup_.dataDir = Paths::PersistentDataPath();
    loadingSetup_.gameScene = GameSceneName;
    loadingSetup_.processScene = ProcessSceneName;
    loadingSetup_.localeServices.readSetting = [](const std::string& key) {
        return StoredSettings::Main().GetString(key);
    };
    loadingSetup_.localeServices.writeSetting = [](const std::string& key, const std::string& value) {
        StoredSettings::Main().SetString(key, value);
    };
    loadingSetup_.localeServices.nowSeconds = &NowSeconds;
    loadingSetup_.startPlatform = [this] { return StartPlatform(); };
    // A screen's own scene that goes takes the assets only it used with it.
    LoadScene::SetAssetRelease([this] { assets_.UnloadUnusedAssets(); });
    container_.BindInstance<LoadingSetup>(loadingSetup_);

    if (!SceneManager::IsRegistered(LoadingSceneName)) {
        TemplateScenes::Register(LoadingSceneName, LoadingTemplate, assets_, &container_);
        SceneManager::Register(GameSceneName, [this](Scene& scene) { BuildGameScene(scene); });
        SceneManager::Register(ProcessSceneName, [](Scene&) {});
    }
    SceneManager::LoadScene(ProcessSceneName);
    // The built-in player lives for the whole run, beside the time service.
    if (!options_.autoplay.empty())
        GameObject::Create("AutoPlayer")
            ->AddComponent<AutoPlayer>(AutoPlayer::ParseMode(options_.autoplay), options_.relayTouches);
    if (!options_.input.empty())
        GameObject::Create("InputReplay")->AddComponent<InputReplay>(LoadInputReplay(options_.input));
    // As a platform does: the link the game was opened through is there from the start.
    if (!options_.deepLink.empty()) Application::NotifyDeepLink(options_.deepLink);
    SceneManager::LoadScene(LoadingSceneName, LoadSceneMode::Additive);
    pumping_ = true;
    FramePump();
}

std::string GameComposition::StartPlatform() {
    const std::filesystem::path folder = Paths::PersistentDataPath();
    // Reports and queued events live in the data folder: without it the services cannot work.
    std::error_code error;
    std::filesystem::create_directories(folder / "crash", error);
    if (error || access((folder / "crash").c_str(), W_OK) != 0) return "UnavailablePermission";

    crash_ = std::make_unique<CrashReporter>(CrashReporter::Config{
        settings_.services.crash.url, folder / "crash", &MainThreadDispatcher::Post, "trinket-trove@1.0"});
    crash_->InstallSignalHandlers();
    CrashReport::SetHandler([reporter = crash_.get()](CrashReport::Kind kind, std::string_view message) {
        if (kind == CrashReport::Kind::Log) {
            reporter->AddBreadcrumb(message);
        } else {
            reporter->ReportNonFatal(message);
        }
    });
    crash_->SendPending();

    AnalyticsPlatform::Config analytics;
    analytics.url = settings_.services.analytics.url;
    analytics.apiSecret = settings_.services.analytics.secret;
    analytics.queueFolder = folder;
    analytics.installationId = InstallationId();
    analytics_ = std::make_unique<AnalyticsPlatform>(analytics);
    AnalyticsPlatform::SetCurrent(analytics_.get());
    return "Available";
}

// Runs at the start of every frame, before any Update (the main-thread jobs run there).
void GameComposition::FramePump() {
    if (!pumping_) return;
    if (options_.crashAtFrame > 0 && Time::FrameCount() >= options_.crashAtFrame)
        CrashReporter::CrashForTest();
    if (analytics_) analytics_->Tick();
    const Vec2 screen = Application::ScreenSize();
    const Rect safe = Application::SafeArea();
    Canvas::SetScreen(screen);
    // Cameras convert between screen and world with it (headless frames that are not drawn too).
    Camera::SetScreenSize(screen);
    Canvas::SetSafeArea({safe.x, screen.y - (safe.y + safe.h), safe.w, safe.h});
    if (input_) {
        input_->SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        input_->BeginFrame();
    }
    assets_.Pump();
    if (mixer_) mixer_->Update(Time::UnscaledDeltaTime());
    MainThreadDispatcher::Post([this] { FramePump(); });
}

void GameComposition::BuildGameScene(Scene& scene) {
    sceneContainer_ = std::make_unique<Container>(&container_);
    // Built inactive: MainInit binds the scene's services before any other component wakes.
    GameObject* root = assets_.Load<Template>(GameTemplate)->Instantiate(nullptr, scene);
    root->SetActive(false);
    MainInit& mainInit = root->AddComponent<MainInit>();
    // Escape and the system back key act on the top screen while the game scene lives.
    root->AddComponent<BackKey>();

    MainInit::Setup setup;
    setup.data = &data_;
    setup.saves = settings_.saves;
    setup.dataFolder = Paths::PersistentDataPath();
    setup.tutorial = FindInTree<TutorialController>(*root);
    setup.bindSceneServices = [this, root](Container& container) { BindSceneServices(*root, container); };
    setup.addMenuSaveables = [](SaveWorker& menuWorker) { menuWorker.AddSaveable(LocaleData::Instance()); };
    // The tutorials' start conditions, once the player exists.
    setup.afterPlayer = [root](MainInit& init, Container&) {
        auto* tutorial = FindInTree<TutorialController>(*root);
        if (tutorial && init.Player())
            AddHiddenTutorialConditions(*tutorial, *init.Player(), FindInTree<LocationManager>(*root));
    };
    setup.storeModules = StoreModules();
    setup.storePublicKey = settings_.services.store.publicKey;
    setup.shopInitializer.rustoreCurrencyCode = settings_.services.store.rustoreCurrencyCode;
    setup.showFirstScreen = &ShowFirstScreen;
    if (settings_.services.ads.Enabled()) {
        setup.createAdsMediation =
            [this](std::function<void()> onInitComplete) -> std::unique_ptr<IAdMediation> {
            SandboxAdSettings ads;
            ads.url = settings_.services.ads.url;
            ads.assets = &assets_;
            return std::make_unique<SandboxAdNetwork>(std::move(ads), std::move(onInitComplete));
        };
    }
    mainInit.InstallBindings(*sceneContainer_, std::move(setup));
    // Keeps the stars of every won level for the home screen's level path, for the whole run.
    root->AddComponent<LevelStarsRecorder>();

    sceneContainer_->InjectObjectTree(*root);
    root->SetActive(true);
}

void GameComposition::BindSceneServices(GameObject& root, Container& container) {
    container.BindInstance<MainData>(data_);
    container.BindInstance<MainGameData>(data_);
    container.BindInstance<INotificationPermission>(notificationPermission_);
    if (auto* audio = FindInTree<AudioManager>(root)) container.BindInstance<AudioManager>(*audio);
    if (auto* tutorial = FindInTree<TutorialController>(root))
        container.BindInstance<TutorialController>(*tutorial);
    if (auto* screenRoot = FindInTree<ScreenRoot>(root)) container.BindInstance<ScreenRoot>(*screenRoot);
    if (auto* locations = FindInTree<LocationManager>(root))
        container.BindInstance<LocationManager>(*locations);
    // The location manager creates locations through the scene's own container.
    container.BindInstance<Container>(container);
    screensFactory_ = std::make_unique<ScreensFactory>(container);
    container.BindInstance<BaseScreen::Factory>(*screensFactory_);
}

// Google Play and the Amazon Appstore are both the sandbox store on the desktop, and RuStore bills
// through its desktop client over the same service (chosen when the store sells in roubles);
// without its address every attempt fails at once and the game runs with the packs' default prices.
ShopUtil::StoreModules GameComposition::StoreModules() {
    if (!purchaseSheet_) purchaseSheet_ = std::make_unique<PurchaseSheet>(assets_);
    SandboxStore::Options options;
    options.url = settings_.services.store.url;
    options.timeout = std::chrono::milliseconds(settings_.services.store.timeoutMs);
    ShopUtil::StoreModules modules;
    auto sandbox = [this, options] {
        return std::make_unique<SandboxStore>(options, *purchaseSheet_, &MainThreadDispatcher::Post);
    };
    modules.googlePlay = sandbox;
    modules.amazonAppstore = sandbox;
    modules.ruStore = [this, options] {
        return RuStoreModule::Create(
            std::make_unique<SandboxRuStoreClient>(options, *purchaseSheet_, &MainThreadDispatcher::Post));
    };
    modules.installerPackageName = [] { return std::string(); };
    return modules;
}

void GameComposition::Shutdown() {
    pumping_ = false;
    // Events not sent yet go out on the next run; a batch on its way gets a moment to be confirmed
    // (long enough for a good connection, short enough not to hold the quit).
    if (analytics_) analytics_->Persist(std::chrono::milliseconds(1500));
    quit_.Release();
    pause_.Release();
    if (Engine* engine = Engine::Current()) {
        if (drawHook_ >= 0) engine->RemoveDrawHook(drawHook_);
        if (eventHook_ >= 0) engine->RemoveEventHook(eventHook_);
    }
    drawHook_ = eventHook_ = -1;
    AppReview::SetClient(nullptr);
    reviewSheet_.reset();
    // Before the engine closes the audio device and the renderer.
    mixer_.reset();
    render_.reset();
}

}  // namespace tt
