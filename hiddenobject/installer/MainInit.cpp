#include "hiddenobject/installer/MainInit.h"

#include <fmt/format.h>

#include <stdexcept>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Time.h"
#include "gamecore/data/analytics/DefaultAnalyticData.h"
#include "gamecore/flysystem/FlyCoins.h"
#include "gamecore/model/CrashReport.h"
#include "gamecore/model/offer/OfferEntity.h"
#include "gamecore/timings/TimeUtil.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/util/purchasing/OfferPurchaseAction.h"
#include "gamecore/util/vibrations/VibrationData.h"
#include "hiddenobject/data/MainData.h"
#include "hiddenobject/installer/PlayerDefaultGenerator.h"
#include "hiddenobject/model/enums/PackType.h"

namespace tt {

void MainInit::InstallBindings(Container& container, Setup setup) {
    setup_ = std::move(setup);
    saveWorkers_ = std::make_unique<SaveWorkerFactory>(setup_.saves, setup_.dataFolder);
    saveInitor_ = std::make_unique<SaveInitor>(saveWorkers_->Create(SaveInitor::MenuPrefix));

    // Scene services, the screen factory, analytics and ads.
    if (setup_.bindSceneServices) setup_.bindSceneServices(container);
    if (setup_.data) {
        for (IAnalytic* analytic : setup_.data->Analytics()) analytic->Init();
    }

    Application::SetScreenNeverSleeps(true);
    Application::SetTargetFrameRate(Application::RefreshRate());
    Application::SetRunInBackground(false);
    Connections().Add(Application::onPause.Subscribe([this](bool paused) { OnApplicationPause(paused); }));
    Connections().Add(Application::onQuit.Subscribe([this] { OnApplicationQuit(); }));

    // Rewarded-ad revenue goes to the first analytics service of the measurement protocol, as one
    // event with its parameter list.
    AdsManager::ImpressionSink impressions;
    if (setup_.data) {
        for (IAnalytic* analytic : setup_.data->Analytics()) {
            auto* firebase = dynamic_cast<FirebaseAnalytic*>(analytic);
            if (!impressions && firebase)
                impressions = [firebase](const std::string& name, const AnalyticParams& params) {
                    firebase->SendEventWithParameters(name, params);
                };
        }
    }
    adsManager_ = std::make_unique<AdsManager>(setup_.createAdsMediation, &Time::RealtimeSinceStartup,
                                               std::move(impressions));
    adsManager_->Init();

    // The device clock unless the loading scene installed the time service.
    TimeUtil::TryInitLocaleWorker();
    Connections().Add(TimeUtil::onConnectionRestore.Subscribe([this] { RestoreConnectionTime(); }));

    // The menu file: texts first, then the clock, read at once.
    if (setup_.addMenuSaveables) setup_.addMenuSaveables(saveInitor_->SaveMenuWorker());
    saveInitor_->Init();
    VibrationData::Init();
    // Each coin of a reward flight that lands gives the short feedback.
    FlyCoins::SetVibrate([] { VibrationData::VibroDefault(); });

    InitModel(container);

    CreateShop(container);
    if (setup_.afterPlayer) setup_.afterPlayer(*this, container);
    StartShop();
}

void MainInit::CreateShop(Container& container) {
    if (!setup_.storeModules) {
        isInitShop_ = true;
        return;
    }
    shopUtil_ = std::make_unique<ShopUtil>(
        *setup_.storeModules, setup_.storePublicKey, player_->GetSaveWorker(),
        [](std::function<void()> step) { MainThreadDispatcher::Post(std::move(step)); });
    container.BindInstance<ShopUtil>(*shopUtil_);
    Connections().Add(shopUtil_->onInitialize.Subscribe([this] { InitShop(); }));
    Connections().Add(shopUtil_->onInitializeError.Subscribe([this] { InitShop(); }));
    const EnumID kinds[] = {MainPurchaseAction::NoAds,       EnumID::Parse(PackType::Golds1),
                            EnumID::Parse(PackType::Golds2), EnumID::Parse(PackType::Golds3),
                            EnumID::Parse(PackType::Golds4), EnumID::Parse(PackType::Golds5)};
    for (const EnumID kind : kinds)
        purchaseActions_.push_back(container.Instantiate<MainPurchaseAction>(kind));
    // Each offer is bought through the store and granted with the packs, before the save.
    ShopUtil* shop = shopUtil_.get();
    for (OfferEntity* offer : player_->GetList<OfferEntity>()) {
        purchaseActions_.push_back(std::make_unique<OfferPurchaseAction>(*offer, *player_));
        offer->SetBuyProduct([shop](const OfferProduct& product, EndBuying answer) {
            shop->BuyProduct(product.ProductId(), std::move(answer));
        });
    }
}

void MainInit::StartShop() {
    if (!shopUtil_) return;
    // Every pack (full price, then discounted) and the offers' products.
    std::vector<std::shared_ptr<PurchaseProduct>> products;
    for (const PackReal& pack : setup_.data->GetShopData()->AllPacks())
        products.push_back(std::make_shared<PackReal>(pack));
    for (const auto& offer : setup_.data->GetOffers())
        products.push_back(std::make_shared<OfferProduct>(offer->GetOfferProduct()));
    std::vector<IPurchaseCompleteAction*> actions;
    for (const auto& action : purchaseActions_) actions.push_back(action.get());
    storeWaitStart_ = std::chrono::steady_clock::now();
    shopUtil_->Init(std::move(products), std::move(actions), setup_.shopInitializer);
}

// With fixed frame steps the frames run faster than real time; while the store works (its
// start, a purchase) each of them lasts at least its step, so a run of N frames gives the store
// N frames' worth of real time to answer.
void MainInit::PaceWhileStoreWorks() {
    if (!Time::IsFixedStep() || !shopUtil_) return;
    if (isInitShop_ && !shopUtil_->IsPurchaseRunning()) return;
    std::this_thread::sleep_for(
        std::chrono::microseconds(static_cast<std::int64_t>(Time::FixedStepMs() * 1000)));
}

bool MainInit::IsStoreWaitOver() const {
    if (std::chrono::steady_clock::now() - storeWaitStart_ < setup_.storeWait) return false;
    log::Warning("SHOP: the store did not report within {} ms; the game starts without waiting for it",
                 setup_.storeWait.count());
    return true;
}

void MainInit::InitModel(Container& container) {
    if (!setup_.data) throw std::logic_error("MainInit needs the game's data (Setup::data)");
    PlayerDefaultGenerator generator(*setup_.data, *saveWorkers_);
    player_ = std::make_unique<GamePlayer>(generator, saveInitor_->GetMainGameEntity());
    container.BindInstance<GamePlayer>(*player_);
    // A scene built inactive (bound before its other components wake) ticks from its activation.
    if (GetGameObject().ActiveInHierarchy()) {
        tickRoutine_ = StartRoutine(TickPlayer());
    } else {
        isTickPending_ = true;
    }
}

void MainInit::Awake() {
    if (!isTickPending_) return;
    isTickPending_ = false;
    tickRoutine_ = StartRoutine(TickPlayer());
}

void MainInit::Start() {
    if (setup_.tutorial) setup_.tutorial->BlockInput(false);
}

Routine MainInit::TickPlayer() {
    co_await NextFrame();
    isFirstPause_ = true;
    for (;;) {
        GuardGameSpeed();
        adsManager_->Update();
        saveInitor_->TickFrame();
        player_->TickFrame(saveInitor_->GetMainGameEntity().MainTime());
        saveInitor_->AddSecond(Time::DeltaTimeMs());
        co_await NextFrame();
        PaceWhileStoreWorks();
        if (!isFirstInit_ && (isInitShop_ || IsStoreWaitOver())) {
            isFirstInit_ = true;
            FirstInit();
        }
    }
}

void MainInit::GuardGameSpeed() {
    const float scale = Time::TimeScale();
    if (scale <= MaxTimeScale) return;
    // A report of its own, not only a line of the next report's log: support looks for cheats.
    const std::string message = fmt::format("Game speed changed to {}; set back to 1", scale);
    CrashReport::Log(message);
    CrashReport::RecordException(message);
    Time::SetTimeScale(1.0f);
}

void MainInit::FirstInit() {
    if (setup_.showFirstScreen) {
        setup_.showFirstScreen(*player_);
    } else {
        log::Info("First screen: none to show yet (the player has started {} time(s))",
                  player_->CountEnterGame());
    }
}

void MainInit::OnApplicationPause(bool pauseStatus) {
    // A resume that comes before the first tick is the start itself.
    if (!pauseStatus && !isFirstPause_) {
        isFirstPause_ = true;
        return;
    }
    log::Info("pauseStatus = {}", pauseStatus ? "True" : "False");
    if (pauseStatus) {
        saveInitor_->SaveMenuWorker().SaveAll();
        if (player_) player_->PauseState();
    } else {
        RestoreConnectionTime();
    }
}

void MainInit::OnApplicationQuit() {
    if (!saveInitor_) return;
    saveInitor_->SaveMenuWorker().SaveAll();
    if (player_) player_->PauseState();
}

void MainInit::RestoreConnectionTime() {
    MainGameEntity& clock = saveInitor_->GetMainGameEntity();
    clock.SetRestoreFromPause(true);
    saveInitor_->SaveMenuWorker().TryRestoreSaves(false);
    const std::int64_t passed = clock.GetPassedTime();
    clock.AddTime(static_cast<std::uint64_t>(passed));
    // Before the player's first tick its save has not been read yet: a resume then would replace
    // the restore time of its timed actions (the time the game was closed) and read too early.
    if (player_ && player_->GetSaveWorker().IsFirstInit()) player_->RestoreState(passed);
    clock.SetRestoreFromPause(false);
}

}  // namespace tt
