#pragma once
// The RuStore store for the purchasing layer: the layer's requests (initialise, products, purchase,
// finish) become calls of the RuStore billing client, and the client's answers become the layer's
// callbacks with RuStore's own failure texts. RuStoreModule makes it under the name "RuStore".
//
// A paid purchase is reported to the game unconfirmed; the store confirms it in FinishTransaction,
// once the game has kept (and saved) the goods. Purchases paid but never confirmed (the game stopped
// in between) are reported again after the next initialisation.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/store/IStore.h"
#include "sdk/store/RuStoreBilling.h"

namespace tt {

class RuStore final : public IStore {
public:
    explicit RuStore(std::unique_ptr<rustore::IBillingClient> client);

    std::string Name() const override { return "RuStore"; }
    void Initialize(IStoreCallback& callback) override;
    void RetrieveProducts(const std::vector<ProductDefinition>& products) override;
    // The layer's payload is not passed on: RuStore's payload stays empty.
    void Purchase(const ProductDefinition& product, const std::string& developerPayload) override;
    void FinishTransaction(const ProductDefinition& product, const std::string& transactionId) override;

    // The texts RuStore's answers are reported with.
    static std::string ErrorText(const char* what, const char* descriptionLabel, const rustore::Error& error);
    static std::string PaymentText(const rustore::PaymentResult& result);

private:
    void ReadPurchase(const std::string& purchaseId);
    void ReportPaid(const rustore::Purchase& purchase);
    void DeliverUnconfirmed();
    void Fail(const std::string& productId, PurchaseFailureReason reason, const std::string& message);

    std::unique_ptr<rustore::IBillingClient> client_;
    IStoreCallback* shopCallBack_ = nullptr;
    std::string successLastProductId_;
    // Paid purchases reported to the game and not confirmed yet: order id -> purchase id.
    std::map<std::string, std::string> unconfirmed_;
};

struct RuStoreModule {
    static constexpr const char* StoreName = "RuStore";
    static std::unique_ptr<IStore> Create(std::unique_ptr<rustore::IBillingClient> client) {
        return std::make_unique<RuStore>(std::move(client));
    }
};

}  // namespace tt
