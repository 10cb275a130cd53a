#pragma once
// The game's connection to the store: registers the products, chooses the store billing (Google
// Play, the Amazon Appstore or RuStore, with one fallback), starts purchases and grants completed
// ones through the purchase-complete actions.
//
// A completed purchase is granted at most once: its signature is checked against the store's
// public key, its token is remembered in the player's save, and the save is written before the
// store is told that processing is complete. A purchase paid for but not finished (the game
// stopped in between) comes again on the next start: granted then when its token is unknown,
// only finished when it is known. Purchases that arrive before the player's save has been read
// wait for it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "gamecore/model/impl/ISaveable.h"
#include "gamecore/util/purchasing/EndBuyType.h"
#include "gamecore/util/purchasing/IPurchaseCompleteAction.h"
#include "gamecore/util/purchasing/PurchaseProduct.h"
#include "gamecore/util/purchasing/ShopInitializer.h"
#include "sdk/store/PurchaseSignature.h"
#include "sdk/store/StoreController.h"

namespace tt {

class SaveWorker;

class ShopUtil final : public IStoreListener, public ISaveable {
public:
    using StoreFactory = std::function<std::unique_ptr<IStore>()>;
    struct StoreModules {
        StoreFactory googlePlay;
        StoreFactory amazonAppstore;
        StoreFactory ruStore;
        // The package that installed the game ("com.amazon.venezia" for the Amazon Appstore).
        std::function<std::string()> installerPackageName;
    };
    static constexpr const char* AmazonInstaller = "com.amazon.venezia";
    static constexpr int MaxRememberedTokens = 256;

    // publicKey: Base64 of the stores' Ed25519 public key. `saves` is the player's worker: this
    // joins it (group "shop"), is read with it and writes it before finishing a purchase.
    // `post` runs a step on the main thread's next turn (the next store attempt).
    ShopUtil(StoreModules modules, const std::string& publicKey, SaveWorker& saves,
             std::function<void(std::function<void()>)> post);

    Event<> onInitialize;
    Event<> onInitializeError;

    void Init(std::vector<std::shared_ptr<PurchaseProduct>> products,
              std::vector<IPurchaseCompleteAction*> purchaseActions, ShopInitializer shopInitializer);
    // The store's product with that identifier; none when no store is initialised.
    const StoreProduct* GetProductWithId(const std::string& idProduct) const;
    // endBuying hears Complete or Error exactly once, unless a later BuyProduct replaces it.
    void BuyProduct(const std::string& idProduct, EndBuying endBuying);
    // The action that answers for the product; none when no action does.
    IPurchaseCompleteAction* GetPurchaseAction(const std::string& productId) const;

    // The store in use ("" before one initialised).
    std::string StoreName() const;
    bool IsGranted(const std::string& token) const;
    // A purchase has been started and has not answered yet.
    bool IsPurchaseRunning() const { return !buyingProductId_.empty(); }

    // IStoreListener
    void OnInitialized(StoreController& controller) override;
    void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override;
    PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) override;
    void OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& failure) override;

    // ISaveable
    void ProcessSave(SaveItemsGroup& group) override;
    void ProcessRestore(SaveItemsGroup& group) override;
    std::string NameSaveGroup() const override { return "shop"; }
    void FirstInitSave() override;

private:
    struct Checked {
        bool ok = false;
        std::string token;
        std::string problem;
    };
    void ContinueInit(std::unique_ptr<IStore> store);
    void StartRustore();
    Checked CheckReceipt(const StoreProduct& product) const;
    PurchaseProcessingResult Deliver(const StoreProduct& product);
    void DeliverWaiting();
    void EndBuyingFor(const std::string& productId, EndBuyType result);

    StoreModules modules_;
    PurchaseVerifier verifier_;
    SaveWorker& saves_;
    void PostStep(std::function<void()> step);
    std::function<void(std::function<void()>)> poster_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
    bool isSaveRead_ = false;

    bool isInitGPlay_ = false;
    bool isInitRustore_ = false;
    // The attempt in progress; storeController is set once it initialised.
    std::unique_ptr<StoreController> attempt_;
    StoreController* storeController_ = nullptr;
    EndBuying endBuying_;
    std::string buyingProductId_;
    std::vector<IPurchaseCompleteAction*> purchaseActions_;
    std::vector<std::shared_ptr<PurchaseProduct>> startProducts_;
    ShopInitializer shopInitializer_;
    std::vector<std::string> grantedTokens_;
    std::vector<StoreProduct> waitingForSave_;
};

}  // namespace tt
