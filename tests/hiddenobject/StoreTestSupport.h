/*
 * Lets a test play the store's side of a purchase while the game's own ShopUtil and purchase
 * actions run over it. ShopRun::Create builds the shop with factories that make a ScriptedStore,
 * and Init then hands it the products and actions and runs the steps it posted. Each ScriptedStore
 * writes what it is asked into a shared StoreWorld and answers through the callback kept there.
 * The test reads those records and calls Pay or Deliver to send signed purchases back. The
 * StoreWorld is held by reference, so it must outlive the ShopRun, and Create must come before
 * Init.
 */
#pragma once
// A store's billing scripted by the test and the store layer of one run of the game, for the
// tests of purchases and of the purchase screens.
#include <map>
#include <nlohmann/json.hpp>

#include "gamecore/data/impl/IShopData.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/offer/OfferEntity.h"
#include "gamecore/util/purchasing/MainPurchaseAction.h"
#include "gamecore/util/purchasing/OfferPurchaseAction.h"
#include "gamecore/util/purchasing/ShopUtil.h"
#include "hiddenobject/model/enums/PackType.h"
#include "sdk/store/PurchaseSignature.h"
#include "sdk/store/SandboxStore.h"

namespace tt {

// A store's billing as scripted by the test: it initialises (or fails) at once and pays, declines
// or re-delivers purchases when the test says so.
struct StoreWorld {
    // A key pair of this world's own. ShopRun::Create gives its public half to the shop unless the
    // test passes another key.
    PurchaseSigner signer = PurchaseSigner::Generate();
    std::vector<std::string> created;                            // store names in order of creation
    // Looked up with operator[], so a store without an entry reads as {false, ""} and fails its
    // setup.
    std::map<std::string, std::pair<bool, std::string>> script;  // name -> (initialises, currency)
    std::vector<std::string> finished;                           // tokens
    std::vector<std::string> payloads;
    std::vector<std::string> purchased;  // product ids asked for
    bool payAtOnce = false;
    // Set when a store is initialised and replaced by a later one. Deliver calls through it, so a
    // store must have been initialised before any payment.
    IStoreCallback* callback = nullptr;
    int nextToken = 1;

    // The signature covers this exact text, so a test that wants a valid purchase must sign and
    // deliver the same string.
    std::string Record(const std::string& productId, const std::string& token) const {
        return nlohmann::json{{"orderId", "T." + token},
                              {"productId", productId},
                              {"purchaseState", 0},
                              {"purchaseToken", token}}
            .dump();
    }
    // Pays a purchase: the signed record goes to the game.
    std::string Pay(const std::string& productId) {
        // Tokens run "tok1", "tok2" and so on, and the order id follows from the token as
        // "T.tok1".
        std::string token = "tok" + std::to_string(nextToken++);
        Deliver(productId, token, Record(productId, token), signer);
        return token;
    }
    // Apart from Pay so that a test can choose every part: the same token a second time, a changed
    // record, or a record signed by another key.
    void Deliver(const std::string& productId, const std::string& token, const std::string& record,
                 const PurchaseSigner& by) {
        callback->OnPurchaseSucceeded(productId, SandboxStore::MakeReceipt(record, by.Sign(record)), token);
    }
};

class ScriptedStore final : public IStore {
public:
    ScriptedStore(StoreWorld& world, std::string name) : world_(world), name_(std::move(name)) {
        world_.created.push_back(name_);
    }
    std::string Name() const override { return name_; }
    void Initialize(IStoreCallback& callback) override { world_.callback = &callback; }
    void RetrieveProducts(const std::vector<ProductDefinition>& products) override {
        const auto [ok, currency] = world_.script[name_];
        // A failed setup is reported from inside this call, as is a successful one below, so the
        // shop gets its answer before RetrieveProducts returns.
        if (!ok)
            return world_.callback->OnSetupFailed(InitializationFailureReason::PurchasingUnavailable, "off");
        std::vector<RetrievedProduct> list;
        // Every product gets the same price, with the text 1.99 and the number 1990000 (1.99 times
        // a million) in step. Only the id and the scripted currency vary.
        for (const auto& p : products)
            list.push_back({p.id, {"1.99", p.id, "", currency, DecimalPrice{1990000}}});
        world_.callback->OnProductsRetrieved(list);
    }
    void Purchase(const ProductDefinition& product, const std::string& payload) override {
        world_.payloads.push_back(payload);
        world_.purchased.push_back(product.id);
        // With payAtOnce the success callback runs before Purchase returns. Otherwise the purchase
        // stays open until the test pays or declines it.
        if (world_.payAtOnce) world_.Pay(product.id);
    }
    void FinishTransaction(const ProductDefinition&, const std::string& token) override {
        world_.finished.push_back(token);
    }

private:
    StoreWorld& world_;
    std::string name_;
};

// The store, its purchase actions (the packs' and the offers', as the game makes them) and the
// posted steps of one run of the game.
struct ShopRun {
    // Steps the shop hands over to be run later. They wait here until RunPosted, so a test decides
    // when they happen.
    std::vector<std::function<void()>> posted;
    std::unique_ptr<ShopUtil> shop;
    // Owns the actions. Init passes the shop plain pointers to them, so they must stay in place
    // while the shop may use them.
    std::vector<std::unique_ptr<IPurchaseCompleteAction>> actions;
    std::vector<OfferEntity*> offers;
    int initialized = 0, failed = 0;

    // The callbacks made here capture this run and the world by address, so the ShopRun must not
    // be moved or copied afterwards. An empty publicKey means the world's own key.
    void Create(GamePlayer& player, StoreWorld& world, const std::string& installer = "",
                const std::string& publicKey = "") {
        ShopUtil::StoreModules modules;
        modules.googlePlay = [&world] { return std::make_unique<ScriptedStore>(world, "GooglePlay"); };
        modules.amazonAppstore = [&world] { return std::make_unique<ScriptedStore>(world, "Amazon"); };
        modules.ruStore = [&world] { return std::make_unique<ScriptedStore>(world, "RuStore"); };
        modules.installerPackageName = [installer] { return installer; };
        shop = std::make_unique<ShopUtil>(
            modules, publicKey.empty() ? world.signer.PublicKeyBase64() : publicKey, player.GetSaveWorker(),
            [this](std::function<void()> step) { posted.push_back(std::move(step)); });
        connections_.Add(shop->onInitialize.Subscribe([this] { ++initialized; }));
        connections_.Add(shop->onInitializeError.Subscribe([this] { ++failed; }));
        // One action for each kind: no ads and the five gold packs. The offers get theirs below,
        // one for each entity in the player.
        for (const EnumID kind : {MainPurchaseAction::NoAds, EnumID::Parse(PackType::Golds1),
                                  EnumID::Parse(PackType::Golds2), EnumID::Parse(PackType::Golds3),
                                  EnumID::Parse(PackType::Golds4), EnumID::Parse(PackType::Golds5)}) {
            auto action = std::make_unique<MainPurchaseAction>();
            action->Construct(kind, player);
            actions.push_back(std::move(action));
        }
        offers = player.GetList<OfferEntity>();
        for (OfferEntity* offer : offers) {
            actions.push_back(std::make_unique<OfferPurchaseAction>(*offer, player));
            // The offer belongs to the player but its buy callback points into this run, so no
            // offer may be bought after the run is gone.
            offer->SetBuyProduct([this](const OfferProduct& product, EndBuying answer) {
                shop->BuyProduct(product.ProductId(), std::move(answer));
            });
        }
    }
    // Packs are copied and each offer's current product is taken as it is now, so an offer that
    // changes its product later is not followed by this list.
    void Init(const IShopData& data) {
        std::vector<std::shared_ptr<PurchaseProduct>> products;
        for (const PackReal& pack : data.AllPacks()) products.push_back(std::make_shared<PackReal>(pack));
        for (const OfferEntity* offer : offers)
            products.push_back(std::make_shared<OfferProduct>(offer->CurrentProduct()));
        std::vector<IPurchaseCompleteAction*> list;
        for (auto& action : actions) list.push_back(action.get());
        shop->Init(std::move(products), list, ShopInitializer{});
        RunPosted();
    }
    void RunPosted() {
        while (!posted.empty()) {
            // The batch is taken out before it runs, because a step may post further steps and so
            // grow the vector being walked. The loop goes on until no step posts another.
            auto steps = std::exchange(posted, {});
            for (auto& step : steps) step();
        }
    }
    ConnectionSet connections_;
};

}  // namespace tt
