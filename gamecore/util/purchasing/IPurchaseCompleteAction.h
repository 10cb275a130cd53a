#pragma once
// Grants the goods of one store product once its purchase has completed.
#include <memory>
#include <string>
#include <vector>

namespace tt {

class PurchaseProduct;

class IPurchaseCompleteAction {
public:
    virtual ~IPurchaseCompleteAction() = default;
    // The products registered with the store.
    virtual void Init(const std::vector<std::shared_ptr<PurchaseProduct>>& products) = 0;
    virtual void CompletePurchase() = 0;
    // The store product this action answers for; empty for none.
    virtual std::string GetProductId() const = 0;
};

}  // namespace tt
