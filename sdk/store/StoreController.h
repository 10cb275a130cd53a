#pragma once
// The purchasing layer between the game and one store: initialises the store with the game's
// products, keeps the store's product descriptions, starts purchases and hands each completed
// purchase to the listener. A purchase the listener completes is finished at the store; one it
// leaves pending stays open until ConfirmPendingPurchase (the store delivers it again on the
// next start when that never comes).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/store/IStore.h"

namespace tt {

class StoreController;

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(StoreController& controller) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& failure) = 0;
};

class StoreController final : private IStoreCallback {
public:
    // Starts initialising `store` with the products; the listener hears OnInitialized or
    // OnInitializeFailed once. Both must outlive the controller.
    static std::unique_ptr<StoreController> Initialize(IStoreListener& listener,
                                                       std::unique_ptr<IStore> store,
                                                       std::vector<ProductDefinition> products);
    ~StoreController() override = default;

    const std::vector<StoreProduct>& Products() const { return products_; }
    // The product with that identifier; none when the store does not sell it.
    const StoreProduct* WithId(const std::string& id) const;
    void InitiatePurchase(const std::string& productId, const std::string& payload);
    void ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId);
    const IStore& Store() const { return *store_; }

private:
    StoreController(IStoreListener& listener, std::unique_ptr<IStore> store,
                    std::vector<ProductDefinition> products);
    StoreProduct* Find(const std::string& id);

    void OnSetupFailed(InitializationFailureReason reason, const std::string& message) override;
    void OnProductsRetrieved(const std::vector<RetrievedProduct>& products) override;
    void OnPurchaseSucceeded(const std::string& productId, const std::string& receipt,
                             const std::string& transactionId) override;
    void OnPurchaseFailed(const PurchaseFailureDescription& failure) override;

    IStoreListener& listener_;
    std::unique_ptr<IStore> store_;
    std::vector<ProductDefinition> definitions_;
    std::vector<StoreProduct> products_;
    bool isInitialized_ = false;
    bool isFailed_ = false;
};

}  // namespace tt
