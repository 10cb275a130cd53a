/*
 * Stands between a listener and one store, which it owns and which calls back into it. Setup ends
 * once, in success or failure, and later setup answers are ignored. Purchases go out with the
 * product's own definition, and paid ones come back to the listener, whose verdict decides whether
 * the store finishes them at once or waits for ConfirmPendingPurchase. The product list is built
 * at construction and does not change size, so pointers into it stay valid as long as the
 * controller.
 */
#include "sdk/store/StoreController.h"

#include "engine/core/Log.h"

namespace tt {

std::unique_ptr<StoreController> StoreController::Initialize(IStoreListener& listener,
                                                             std::unique_ptr<IStore> store,
                                                             std::vector<ProductDefinition> products) {
    std::unique_ptr<StoreController> controller(
        new StoreController(listener, std::move(store), std::move(products)));
    controller->store_->Initialize(*controller);
    // A store may report failure from inside Initialize; isFailed_ is then already set and no
    // products are asked for.
    if (!controller->isFailed_) controller->store_->RetrieveProducts(controller->definitions_);
    return controller;
}

StoreController::StoreController(IStoreListener& listener, std::unique_ptr<IStore> store,
                                 std::vector<ProductDefinition> products)
    : listener_(listener), store_(std::move(store)), definitions_(std::move(products)) {
    // Reads the member, since the parameter has been moved from. Each product starts as
    // unavailable until the store lists it.
    for (const ProductDefinition& definition : definitions_)
        products_.push_back({definition, {}, false, {}, {}});
}

// Searches the products the game defined, so one the store did not list is still found, with
// availableToPurchase false. Null means the game did not define the id.
const StoreProduct* StoreController::WithId(const std::string& id) const {
    for (const StoreProduct& product : products_)
        if (product.definition.id == id) return &product;
    return nullptr;
}

StoreProduct* StoreController::Find(const std::string& id) {
    for (StoreProduct& product : products_)
        if (product.definition.id == id) return &product;
    return nullptr;
}

void StoreController::InitiatePurchase(const std::string& productId, const std::string& payload) {
    const StoreProduct* product = WithId(productId);
    // The listener takes a product by reference, so an id the game did not define is reported with
    // a placeholder that carries only the id.
    if (!isInitialized_ || !product || !product->availableToPurchase) {
        StoreProduct unknown{{productId, ProductType::Consumable}, {}, false, {}, {}};
        listener_.OnPurchaseFailed(
            product ? *product : unknown,
            {productId, PurchaseFailureReason::ProductUnavailable, "the store does not sell " + productId});
        return;
    }
    store_->Purchase(product->definition, payload);
}

void StoreController::ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId) {
    // The definition goes along for its type: the sandbox store consumes a consumable and
    // acknowledges anything else.
    if (const StoreProduct* product = WithId(productId))
        store_->FinishTransaction(product->definition, transactionId);
}

void StoreController::OnSetupFailed(InitializationFailureReason reason, const std::string& message) {
    if (isInitialized_ || isFailed_) return;
    isFailed_ = true;
    listener_.OnInitializeFailed(reason, message);
}

void StoreController::OnProductsRetrieved(const std::vector<RetrievedProduct>& retrieved) {
    if (isInitialized_ || isFailed_) return;
    for (const RetrievedProduct& item : retrieved) {
        if (StoreProduct* product = Find(item.id)) {
            product->metadata = item.metadata;
            product->availableToPurchase = true;
        }
    }
    // Set before the listener is told, because it may buy from inside OnInitialized and
    // InitiatePurchase refuses while this is false.
    isInitialized_ = true;
    listener_.OnInitialized(*this);
}

void StoreController::OnPurchaseSucceeded(const std::string& productId, const std::string& receipt,
                                          const std::string& transactionId) {
    StoreProduct* product = Find(productId);
    if (!product) {
        log::Warning("Store {}: a purchase of {}, which the game does not sell, is left open", store_->Name(),
                     productId);
        return;
    }
    product->receipt = receipt;
    product->transactionId = transactionId;
    // Copied: the listener may start another purchase, which overwrites the product's receipt.
    const StoreProduct delivered = *product;
    if (listener_.ProcessPurchase(delivered) == PurchaseProcessingResult::Complete)
        store_->FinishTransaction(delivered.definition, delivered.transactionId);
}

void StoreController::OnPurchaseFailed(const PurchaseFailureDescription& failure) {
    const StoreProduct* product = WithId(failure.productId);
    StoreProduct unknown{{failure.productId, ProductType::Consumable}, {}, false, {}, {}};
    listener_.OnPurchaseFailed(product ? *product : unknown, failure);
}

}  // namespace tt
