#include "sdk/store/SandboxRuStoreClient.h"

namespace tt {

SandboxRuStoreClient::SandboxRuStoreClient(SandboxStore::Options options, IPurchaseSheet& sheet,
                                           HttpClient::Poster poster)
    : sandbox(options, sheet, std::move(poster)), hasService(!options.url.empty()) {
    sandbox.onOpenPurchasesListed = [this] {
        isListed = true;
        AnswerPurchases();
    };
}

bool SandboxRuStoreClient::Init() {
    if (!hasService) return false;
    sandbox.Initialize(*this);
    return true;
}

void SandboxRuStoreClient::GetProducts(
    const std::vector<std::string>& productIds,
    std::function<void(rustore::Result<std::vector<rustore::Product>>)> onResult) {
    onProducts = std::move(onResult);
    std::vector<ProductDefinition> definitions;
    for (const std::string& id : productIds) definitions.push_back({id, ProductType::Consumable});
    sandbox.RetrieveProducts(definitions);
}

void SandboxRuStoreClient::OnProductsRetrieved(const std::vector<RetrievedProduct>& products) {
    std::vector<rustore::Product> list;
    for (const RetrievedProduct& product : products) {
        const ProductMetadata& meta = product.metadata;
        list.push_back({product.id, meta.localizedPriceString, meta.localizedPrice.micros / 10000,
                        meta.isoCurrencyCode, meta.localizedTitle, meta.localizedDescription});
    }
    if (auto answer = std::exchange(onProducts, nullptr)) answer(std::move(list));
}

void SandboxRuStoreClient::OnSetupFailed(InitializationFailureReason reason, const std::string& message) {
    if (auto answer = std::exchange(onProducts, nullptr)) answer(rustore::Error{ToString(reason), message});
}

void SandboxRuStoreClient::PurchaseProduct(
    const std::string& productId, int /*quantity*/, const std::string& payload,
    std::function<void(rustore::Result<rustore::PaymentResult>)> onResult) {
    buyingProductId = productId;
    onPayment = std::move(onResult);
    sandbox.Purchase({productId, ProductType::Consumable}, payload);
}

void SandboxRuStoreClient::OnPurchaseSucceeded(const std::string& productId, const std::string& receipt,
                                               const std::string& transactionId) {
    purchases[transactionId] = {
        transactionId, productId,    rustore::ProductType::Consumable, rustore::PurchaseState::Paid,
        receipt,       transactionId};
    if (productId != buyingProductId || !onPayment) {
        // Paid in an earlier run and never finished.
        earlier.push_back(transactionId);
        return;
    }
    buyingProductId.clear();
    rustore::PaymentResult result;
    result.kind = rustore::PaymentResult::Kind::Success;
    result.orderId = result.purchaseId = transactionId;
    result.productId = productId;
    result.invoiceId = receipt;
    result.sandbox = true;
    std::exchange(onPayment, nullptr)(result);
}

void SandboxRuStoreClient::OnPurchaseFailed(const PurchaseFailureDescription& failure) {
    if (failure.productId != buyingProductId || !onPayment) return;
    buyingProductId.clear();
    auto answer = std::exchange(onPayment, nullptr);
    rustore::PaymentResult result;
    result.sandbox = true;
    switch (failure.reason) {
        case PurchaseFailureReason::UserCancelled:
            result.kind = rustore::PaymentResult::Kind::Cancelled;
            return answer(result);
        case PurchaseFailureReason::PaymentDeclined:
            result.kind = rustore::PaymentResult::Kind::Failure;
            return answer(result);
        default:
            return answer(rustore::Error{ToString(failure.reason), failure.message});
    }
}

void SandboxRuStoreClient::GetPurchaseInfo(const std::string& purchaseId,
                                           std::function<void(rustore::Result<rustore::Purchase>)> onResult) {
    const auto it = purchases.find(purchaseId);
    if (it == purchases.end())
        return onResult(rustore::Error{"PurchaseNotFound", "no purchase " + purchaseId});
    onResult(it->second);
}

void SandboxRuStoreClient::ConfirmPurchase(const std::string& purchaseId,
                                           std::function<void(std::optional<rustore::Error>)> onResult) {
    const auto it = purchases.find(purchaseId);
    if (it == purchases.end())
        return onResult(rustore::Error{"PurchaseNotFound", "no purchase " + purchaseId});
    // A finish the service misses leaves the purchase open: it comes again on the next start.
    sandbox.FinishTransaction({it->second.productId, ProductType::Consumable}, purchaseId);
    it->second.purchaseState = rustore::PurchaseState::Consumed;
    onResult(std::nullopt);
}

void SandboxRuStoreClient::GetPurchases(
    std::function<void(rustore::Result<std::vector<rustore::Purchase>>)> onResult) {
    onPurchases = std::move(onResult);
    AnswerPurchases();
}

// The sandbox lists its open purchases once after the products: the answer waits for that list.
void SandboxRuStoreClient::AnswerPurchases() {
    if (!isListed || !onPurchases) return;
    std::vector<rustore::Purchase> list;
    for (const std::string& id : earlier) list.push_back(purchases[id]);
    std::exchange(onPurchases, nullptr)(std::move(list));
}

}  // namespace tt
