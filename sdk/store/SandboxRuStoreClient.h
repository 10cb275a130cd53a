#pragma once
// The desktop RuStore billing client: the sandbox store service (SandboxStore.h) and its purchase
// sheet, answering as the RuStore client does. A paid purchase's invoice is the sandbox's signed
// purchase record (the receipt the game checks), its order and purchase identifiers the purchase
// token; every sandbox purchase is a consumable, and confirming it finishes it at the store.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/store/RuStoreBilling.h"
#include "sdk/store/SandboxStore.h"

namespace tt {

class SandboxRuStoreClient final : public rustore::IBillingClient, private IStoreCallback {
public:
    // The sheet must outlive the client.
    SandboxRuStoreClient(SandboxStore::Options options, IPurchaseSheet& sheet, HttpClient::Poster poster);

    // True when a sandbox store service is configured.
    bool Init() override;
    void SetTheme(rustore::Theme /*theme*/) override {}
    void GetProducts(const std::vector<std::string>& productIds,
                     std::function<void(rustore::Result<std::vector<rustore::Product>>)> onResult) override;
    void PurchaseProduct(const std::string& productId, int quantity, const std::string& payload,
                         std::function<void(rustore::Result<rustore::PaymentResult>)> onResult) override;
    void GetPurchaseInfo(const std::string& purchaseId,
                         std::function<void(rustore::Result<rustore::Purchase>)> onResult) override;
    void ConfirmPurchase(const std::string& purchaseId,
                         std::function<void(std::optional<rustore::Error>)> onResult) override;
    void GetPurchases(std::function<void(rustore::Result<std::vector<rustore::Purchase>>)> onResult) override;

private:
    // IStoreCallback: the sandbox store's answers.
    void OnSetupFailed(InitializationFailureReason reason, const std::string& message) override;
    void OnProductsRetrieved(const std::vector<RetrievedProduct>& products) override;
    void OnPurchaseSucceeded(const std::string& productId, const std::string& receipt,
                             const std::string& transactionId) override;
    void OnPurchaseFailed(const PurchaseFailureDescription& failure) override;
    void AnswerPurchases();

    SandboxStore sandbox_;
    bool hasService_ = false;
    std::function<void(rustore::Result<std::vector<rustore::Product>>)> onProducts_;
    std::string buyingProductId_;
    std::function<void(rustore::Result<rustore::PaymentResult>)> onPayment_;
    // Paid purchases by purchase id; the ones paid in an earlier run, in the order they came.
    std::map<std::string, rustore::Purchase> purchases_;
    std::vector<std::string> earlier_;
    bool isListed_ = false;
    std::function<void(rustore::Result<std::vector<rustore::Purchase>>)> onPurchases_;
};

}  // namespace tt
