#pragma once
// Brings the game scene up and carries the main loop: binds the scene's services, restores the
// clock from the menu save, builds the player with its entities, ticks them every frame, shows
// the first screen once the store has reported, and turns the application's pause, resume and
// quit into saves and time credits.
//
// Services that other parts of the game provide (scene services, texts, store, purchases,
// tutorials, the first screen) come in through the hooks of Setup, so the order of the binding
// step stays in one place.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/saves/SaveWorkerFactory.h"
#include "gamecore/settings/GameSettings.h"
#include "gamecore/util/ads/AdsManager.h"
#include "gamecore/util/purchasing/MainPurchaseAction.h"
#include "gamecore/util/purchasing/ShopUtil.h"
#include "hiddenobject/installer/SaveInitor.h"

namespace tt {

class Container;
class MainData;
class TutorialController;

class MainInit final : public Component {
public:
    struct Setup {
        // The game's data; it must outlive the scene.
        const MainData* data = nullptr;
        SaveSettings saves;
        // Where the save files live.
        std::filesystem::path dataFolder;
        // Binds the scene's services (data, audio, tutorial controller, screen root, location
        // manager, screen factory) and starts the platform ones (analytics, ads).
        std::function<void(Container&)> bindSceneServices;
        // Builds the ad mediation service for the ads manager; unset or returning null: no ads.
        AdsManager::MediationFactory createAdsMediation;
        // Adds the saveables of the menu file that come before the clock (the texts, "locale").
        std::function<void(SaveWorker& menuWorker)> addMenuSaveables;
        // The store billing modules; none: no store, and the first screen waits for nothing.
        std::optional<ShopUtil::StoreModules> storeModules;
        // Base64 of the stores' public key that signs purchases.
        std::string storePublicKey;
        ShopInitializer shopInitializer;
        // The first screen waits for the store at most this long (real time).
        std::chrono::milliseconds storeWait{12000};
        // After the store and the purchase completion actions: the tutorial conditions.
        std::function<void(MainInit&, Container&)> afterPlayer;
        // Its input is unblocked when the scene starts.
        TutorialController* tutorial = nullptr;
        // Shows the first screen (the home screen, or the first level for a new player).
        std::function<void(GamePlayer&)> showFirstScreen;
    };

    // The binding step; runs before any other component of the scene starts.
    void InstallBindings(Container& container, Setup setup);

    // The store reported initialised, or failed to: either way the first screen may open.
    void InitShop() { isInitShop_ = true; }

    // pauseStatus: true when going to the background, false when coming back.
    void OnApplicationPause(bool pauseStatus);
    void OnApplicationQuit();
    // Re-reads the menu save and credits the time since it was written to the clock and the player.
    void RestoreConnectionTime();

    GamePlayer* Player() const { return player_.get(); }
    ShopUtil* Shop() const { return shopUtil_.get(); }
    AdsManager* Ads() const { return adsManager_.get(); }
    SaveInitor& GetSaveInitor() { return *saveInitor_; }
    bool IsFirstInit() const { return isFirstInit_; }

    // The engine's time scale above this is taken as tampering: reported and put back to 1.
    static constexpr float MaxTimeScale = 1.0f;

protected:
    void Awake() override;
    void Start() override;

private:
    void InitModel(Container& container);
    void CreateShop(Container& container);
    void StartShop();
    bool IsStoreWaitOver() const;
    void PaceWhileStoreWorks();
    Routine TickPlayer();
    void GuardGameSpeed();
    void FirstInit();

    Setup setup_;
    std::unique_ptr<SaveWorkerFactory> saveWorkers_;
    std::unique_ptr<SaveInitor> saveInitor_;
    // Before the player, which reaches it through its ads entity, so it goes after the player.
    std::unique_ptr<AdsManager> adsManager_;
    std::unique_ptr<GamePlayer> player_;
    std::unique_ptr<ShopUtil> shopUtil_;
    std::vector<std::unique_ptr<IPurchaseCompleteAction>> purchaseActions_;
    std::chrono::steady_clock::time_point storeWaitStart_;
    RoutineHandle tickRoutine_;
    bool isTickPending_ = false;
    bool isFirstPause_ = false;
    bool isFirstInit_ = false;
    bool isInitShop_ = false;
};

}  // namespace tt
