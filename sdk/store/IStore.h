#pragma once
// The contract between the purchasing layer (StoreController) and one store's billing: the
// store answers each request through the callback it was given, on the main thread.
#include <string>
#include <vector>

#include "sdk/store/StoreTypes.h"

namespace tt {

struct RetrievedProduct {
    std::string id;
    ProductMetadata metadata;
};

class IStoreCallback {
public:
    virtual ~IStoreCallback() = default;
    virtual void OnSetupFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual void OnProductsRetrieved(const std::vector<RetrievedProduct>& products) = 0;
    // receipt: the store's signed purchase record; transactionId: what FinishTransaction takes.
    virtual void OnPurchaseSucceeded(const std::string& productId, const std::string& receipt,
                                     const std::string& transactionId) = 0;
    virtual void OnPurchaseFailed(const PurchaseFailureDescription& failure) = 0;
};

class IStore {
public:
    virtual ~IStore() = default;
    // The store's name in logs ("Sandbox", "RuStore").
    virtual std::string Name() const = 0;
    virtual void Initialize(IStoreCallback& callback) = 0;
    virtual void RetrieveProducts(const std::vector<ProductDefinition>& products) = 0;
    virtual void Purchase(const ProductDefinition& product, const std::string& developerPayload) = 0;
    // The game has kept the goods: the store may consume or acknowledge the purchase now.
    virtual void FinishTransaction(const ProductDefinition& product, const std::string& transactionId) = 0;
};

}  // namespace tt
