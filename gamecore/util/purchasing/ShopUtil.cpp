/*
 * Runs the store from choosing a billing module to granting paid goods. Init starts one store, and
 * OnInitialized or OnInitializeFailed either settles on it or posts a switch to another. A
 * purchase arrives through ProcessPurchase, waits if the save is unread, and is then checked,
 * granted, remembered by token and saved in Deliver before the store hears Complete. FirstInitSave
 * releases the waiting purchases, so it must follow the restore of the tokens. The buyer's
 * callback is held in endBuying_ and answered through EndBuyingFor.
 */
#include "gamecore/util/purchasing/ShopUtil.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/Log.h"
#include "gamecore/model/SRandom.h"
#include "gamecore/saves/SaveItemLists.h"
#include "gamecore/saves/SaveItemsGroup.h"
#include "gamecore/saves/SaveWorker.h"

namespace tt {

namespace {

constexpr const char* TokensKey = "tokens";

// Values other than 1 and 2 count as consumable.
ProductType ToProductType(std::int32_t typePack) {
    switch (typePack) {
        case 1:
            return ProductType::NonConsumable;
        case 2:
            return ProductType::Subscription;
        default:
            return ProductType::Consumable;
    }
}

}  // namespace

ShopUtil::ShopUtil(StoreModules storeModules, const std::string& publicKey, SaveWorker& playerSaves,
                   std::function<void(std::function<void()>)> postToMain)
    : modules_(std::move(storeModules)),
      verifier_(publicKey),
      saves_(playerSaves),
      poster_(std::move(postToMain)) {
    saves_.AddSaveable(*this);
    if (!verifier_.IsUsable())
        log::Warning("SHOP: no usable store key in the settings; purchases cannot be granted");
}

// A step for the main thread's next turn; dropped when this is gone by then.
void ShopUtil::PostStep(std::function<void()> step) {
    // Steps capture a bare this, so the weak pointer to lifetime_ is what keeps them from running
    // on a destroyed object.
    poster_([life = std::weak_ptr<int>(lifetime_), step = std::move(step)] {
        if (!life.expired()) step();
    });
}

void ShopUtil::Init(std::vector<std::shared_ptr<PurchaseProduct>> products,
                    std::vector<IPurchaseCompleteAction*> actions, ShopInitializer initializer) {
    startProducts_ = std::move(products);
    purchaseActions_ = std::move(actions);
    shopInitializer_ = std::move(initializer);
    const std::string installer =
        modules_.installerPackageName ? modules_.installerPackageName() : std::string();
    // Amazon is chosen only when the installer matches and its module exists; otherwise Google
    // Play is tried. A missing module becomes a null store, which ContinueInit reports as a failed
    // initialisation.
    const bool amazon = installer == AmazonInstaller && modules_.amazonAppstore;
    ContinueInit(amazon ? modules_.amazonAppstore() : modules_.googlePlay ? modules_.googlePlay() : nullptr);
}

// Runs once for each store tried, so products are linked and actions given the product list again
// on a switch.
void ShopUtil::ContinueInit(std::unique_ptr<IStore> store) {
    std::vector<ProductDefinition> definitions;
    for (const auto& product : startProducts_) {
        definitions.push_back({product->ProductId(), ToProductType(product->TypePack())});
        product->InitRealProduct(*this);
    }
    for (IPurchaseCompleteAction* action : purchaseActions_) action->Init(startProducts_);
    // Until OnInitialized sets it again, lookups return null and BuyProduct ends in Error.
    storeController_ = nullptr;
    if (!store) {
        PostStep([this] {
            OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable, "no store module");
        });
        return;
    }
    log::Info("SHOP: initialising {}", store->Name());
    // The failed attempt's controller may be the caller: it goes on the next turn.
    if (attempt_) poster_([old = std::shared_ptr<StoreController>(std::move(attempt_))] {});
    attempt_ = StoreController::Initialize(*this, std::move(store), std::move(definitions));
}

void ShopUtil::StartRustore() {
    isInitGPlay_ = true;
    ContinueInit(modules_.ruStore ? modules_.ruStore() : nullptr);
}

void ShopUtil::OnInitialized(StoreController& controller) {
    storeController_ = &controller;
    const auto& products = controller.Products();
    const std::string currency = products.empty() ? std::string() : products.front().metadata.isoCurrencyCode;
    // The first product's currency stands for the whole catalogue. An empty catalogue gives an
    // empty currency. The two flags limit this move to the first store tried, so a later return to
    // Google Play with the same currency is accepted.
    if (!isInitGPlay_ && !isInitRustore_ && currency == shopInitializer_.RustoreCurrencyCode()) {
        log::Info("SHOP: prices in {}: billing moves to RuStore", currency);
        storeController_ = nullptr;
        PostStep([this] { StartRustore(); });
        return;
    }
    log::Info("SHOP: {} is ready", controller.Store().Name());
    onInitialize.Invoke();
}

void ShopUtil::OnInitializeFailed(InitializationFailureReason reason, const std::string& message) {
    log::Warning("SHOP: store initialisation failed: {} ({})", ToString(reason), message);
    storeController_ = nullptr;
    // isInitGPlay_ is set once RuStore has been started, isInitRustore_ once a failure has used up
    // the single fallback. If the first store fails, RuStore is tried, and its failure is final.
    // If the first store worked but its currency moved billing to RuStore, a RuStore failure goes
    // back to Google Play, and a failure there is final.
    if (isInitGPlay_ && !isInitRustore_) {
        isInitRustore_ = true;
        PostStep([this] { ContinueInit(modules_.googlePlay ? modules_.googlePlay() : nullptr); });
    } else if (!isInitGPlay_ && !isInitRustore_) {
        isInitRustore_ = true;
        PostStep([this] { StartRustore(); });
    } else {
        onInitializeError.Invoke();
    }
}

std::string ShopUtil::StoreName() const {
    return storeController_ ? storeController_->Store().Name() : std::string();
}

const StoreProduct* ShopUtil::GetProductWithId(const std::string& idProduct) const {
    return storeController_ ? storeController_->WithId(idProduct) : nullptr;
}

IPurchaseCompleteAction* ShopUtil::GetPurchaseAction(const std::string& productId) const {
    for (IPurchaseCompleteAction* action : purchaseActions_)
        if (action->GetProductId() == productId) return action;
    return nullptr;
}

void ShopUtil::BuyProduct(const std::string& idProduct, EndBuying onEnd) {
    if (!storeController_) {
        if (onEnd) onEnd(EndBuyType::Error);
        return;
    }
    // Stored before the purchase starts, so a result that comes back during the call finds its
    // callback and product.
    endBuying_ = std::move(onEnd);
    buyingProductId_ = idProduct;
    const std::string payload = std::to_string(SRandom::Range(1000, 1000000));
    log::Info("SHOP: randomPayLoad = {}", payload);
    storeController_->InitiatePurchase(idProduct, payload);
}

void ShopUtil::EndBuyingFor(const std::string& productId, EndBuyType result) {
    // A purchase delivered again from an earlier start does not answer the one in progress.
    if (productId != buyingProductId_) return;
    // Both fields are emptied before the callback runs, so the callback can start another purchase
    // without its state being wiped afterwards.
    buyingProductId_.clear();
    if (auto callback = std::exchange(endBuying_, nullptr)) callback(result);
}

bool ShopUtil::IsGranted(const std::string& token) const {
    return std::find(grantedTokens_.begin(), grantedTokens_.end(), token) != grantedTokens_.end();
}

ShopUtil::Checked ShopUtil::CheckReceipt(const StoreProduct& product) const {
    using json = nlohmann::json;
    // Parsing without exceptions yields a discarded value for bad text, which fails the is_object
    // test below.
    const json receipt = json::parse(product.receipt, nullptr, false);
    if (!receipt.is_object() || !receipt.contains("json") || !receipt["json"].is_string() ||
        !receipt.contains("signature") || !receipt["signature"].is_string())
        return {false, {}, "the receipt is not a signed purchase record"};
    const std::string record = receipt["json"].get<std::string>();
    // The signature covers the record's exact text, so it is verified on the string as received,
    // before any field in it is read.
    if (!verifier_.Verify(record, receipt["signature"].get<std::string>()))
        return {false, {}, "the signature does not match the store's key"};
    const json fields = json::parse(record, nullptr, false);
    if (!fields.is_object()) return {false, {}, "the signed record is not JSON"};
    const std::string productId = fields.value("productId", std::string());
    const std::string token = fields.value("purchaseToken", std::string());
    if (productId != product.definition.id) return {false, token, "the signed record is for " + productId};
    // The signed token must equal the store's transaction id, which ties the record to this very
    // purchase and not to another one of the same product.
    if (token.empty() || token != product.transactionId)
        return {false, token, "the signed record names another purchase token"};
    // A missing state reads as -1 and is refused like any other value but 0.
    if (fields.value("purchaseState", -1) != 0) return {false, token, "the purchase is not paid"};
    return {true, token, {}};
}

// Pending keeps the purchase open at the store. A waiting purchase is copied, and DeliverWaiting
// confirms it later.
PurchaseProcessingResult ShopUtil::ProcessPurchase(const StoreProduct& product) {
    if (!isSaveRead_) {
        // Granting before the save is read would be overwritten by it: wait for the read.
        log::Info("SHOP: purchase of {} waits for the player's save", product.definition.id);
        waitingForSave_.push_back(product);
        return PurchaseProcessingResult::Pending;
    }
    return Deliver(product);
}

PurchaseProcessingResult ShopUtil::Deliver(const StoreProduct& product) {
    const std::string& id = product.definition.id;
    const Checked checked = CheckReceipt(product);
    if (!checked.ok) {
        // Nothing granted, and the purchase is left open at the store rather than finished.
        log::Error("SHOP: purchase of {} rejected: {}", id, checked.problem);
        EndBuyingFor(id, EndBuyType::Error);
        return PurchaseProcessingResult::Pending;
    }
    if (IsGranted(checked.token)) {
        log::Warning("SHOP: purchase {} of {} was granted before; finishing it without granting again",
                     checked.token, id);
        EndBuyingFor(id, EndBuyType::Complete);
        return PurchaseProcessingResult::Complete;
    }
    // Every action answering for this id runs, so several grants can share one product.
    for (IPurchaseCompleteAction* action : purchaseActions_)
        if (action->GetProductId() == id) action->CompletePurchase();
    grantedTokens_.push_back(checked.token);
    // Tokens are appended, so the front is the oldest and is forgotten first.
    if (grantedTokens_.size() > static_cast<std::size_t>(MaxRememberedTokens))
        grantedTokens_.erase(grantedTokens_.begin());
    log::Info("SHOP: purchase {} of {} granted", checked.token, id);
    // The goods and the token are on disk before the store may finish the purchase.
    const bool saved = saves_.SaveAll();
    // The buyer hears Complete even when saving failed, as the goods are already granted in
    // memory; only the store's answer depends on the save.
    EndBuyingFor(id, EndBuyType::Complete);
    if (!saved) {
        log::Error("SHOP: the save failed; purchase {} stays open at the store", checked.token);
        return PurchaseProcessingResult::Pending;
    }
    return PurchaseProcessingResult::Complete;
}

// From here on ProcessPurchase delivers at once instead of queueing.
void ShopUtil::FirstInitSave() {
    isSaveRead_ = true;
    // After the worker's first read has finished: delivering saves the file again.
    if (!waitingForSave_.empty()) PostStep([this] { DeliverWaiting(); });
}

void ShopUtil::DeliverWaiting() {
    const std::vector<StoreProduct> waiting = std::exchange(waitingForSave_, {});
    for (const StoreProduct& product : waiting) {
        // These purchases were answered Pending when they arrived, so a completed one needs an
        // explicit confirmation. Rejected ones, and those whose save failed, stay open.
        if (Deliver(product) == PurchaseProcessingResult::Complete && attempt_)
            attempt_->ConfirmPendingPurchase(product.definition.id, product.transactionId);
    }
}

void ShopUtil::OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& failure) {
    log::Warning("SHOP: purchase of {} failed: {} ({})", product.definition.id, ToString(failure.reason),
                 failure.message);
    // Answers the buyer only if this product is the one being bought.
    EndBuyingFor(product.definition.id, EndBuyType::Error);
}

void ShopUtil::ProcessSave(SaveItemsGroup& group) {
    group.GetItem(TokensKey, true)->SetValue(grantedTokens_);
}

void ShopUtil::ProcessRestore(SaveItemsGroup& group) {
    // An element that is not a string becomes an empty token. It matches no purchase, because
    // CheckReceipt refuses empty tokens.
    grantedTokens_ = group.GetItem(TokensKey, true)->GetList<std::string>([](const SaveJson& element) {
        return element.is_string() ? element.get<std::string>() : std::string();
    });
}

}  // namespace tt
