/*
 * Answers RuStore billing calls from the sandbox store. A call that needs the service keeps its
 * answer function in a member and starts the sandbox, whose store callbacks later take that
 * function out and run it with the translated result. Purchases reported as paid are kept by
 * transaction id, and looking one up or confirming it is answered at once from that map. Init must
 * have returned true before the other calls, since it registers this client as the sandbox's
 * callback.
 */
#include "sdk/store/SandboxRuStoreClient.h"

namespace tt {

// The options are copied into the sandbox, not moved, because hasService_ still reads the url
// after sandbox_ is built.
SandboxRuStoreClient::SandboxRuStoreClient(SandboxStore::Options options, IPurchaseSheet& sheet,
                                           HttpClient::Poster poster)
    : sandbox_(options, sheet, std::move(poster)), hasService_(!options.url.empty()) {
    sandbox_.onOpenPurchasesListed = [this] {
        isListed_ = true;
        AnswerPurchases();
    };
}

bool SandboxRuStoreClient::Init() {
    if (!hasService_) return false;
    sandbox_.Initialize(*this);
    return true;
}

void SandboxRuStoreClient::GetProducts(
    const std::vector<std::string>& productIds,
    std::function<void(rustore::Result<std::vector<rustore::Product>>)> onResult) {
    onProducts_ = std::move(onResult);
    std::vector<ProductDefinition> definitions;
    for (const std::string& id : productIds) definitions.push_back({id, ProductType::Consumable});
    sandbox_.RetrieveProducts(definitions);
}

void SandboxRuStoreClient::OnProductsRetrieved(const std::vector<RetrievedProduct>& products) {
    std::vector<rustore::Product> list;
    for (const RetrievedProduct& product : products) {
        const ProductMetadata& meta = product.metadata;
        // Micros are millionths and the client's price is in hundredths: 4.99 is 4990000 micros,
        // and 4990000 / 10000 gives 499. Anything finer is cut, so 4.999 gives 499 too.
        list.push_back({product.id, meta.localizedPriceString, meta.localizedPrice.micros / 10000,
                        meta.isoCurrencyCode, meta.localizedTitle, meta.localizedDescription});
    }
    // The slot is emptied before the call, so the answer may start a new request without having it
    // wiped afterwards.
    if (auto answer = std::exchange(onProducts_, nullptr)) answer(std::move(list));
}

void SandboxRuStoreClient::OnSetupFailed(InitializationFailureReason reason, const std::string& message) {
    if (auto answer = std::exchange(onProducts_, nullptr)) answer(rustore::Error{ToString(reason), message});
}

void SandboxRuStoreClient::PurchaseProduct(
    const std::string& productId, int /*quantity*/, const std::string& payload,
    std::function<void(rustore::Result<rustore::PaymentResult>)> onResult) {
    // Both are set before the sandbox is asked, because it refuses a product missing from its
    // catalogue from inside Purchase, and OnPurchaseFailed needs them to find whom to answer.
    buyingProductId_ = productId;
    onPayment_ = std::move(onResult);
    sandbox_.Purchase({productId, ProductType::Consumable}, payload);
}

void SandboxRuStoreClient::OnPurchaseSucceeded(const std::string& productId, const std::string& receipt,
                                               const std::string& transactionId) {
    // Recorded before the product is compared, so that GetPurchaseInfo and ConfirmPurchase know
    // earlier purchases as well as the one just bought.
    purchases_[transactionId] = {
        transactionId, productId,    rustore::ProductType::Consumable, rustore::PurchaseState::Paid,
        receipt,       transactionId};
    if (productId != buyingProductId_ || !onPayment_) {
        // Paid in an earlier run and never finished.
        earlier_.push_back(transactionId);
        return;
    }
    buyingProductId_.clear();
    rustore::PaymentResult result;
    result.kind = rustore::PaymentResult::Kind::Success;
    result.orderId = result.purchaseId = transactionId;
    result.productId = productId;
    result.invoiceId = receipt;
    result.sandbox = true;
    std::exchange(onPayment_, nullptr)(result);
}

void SandboxRuStoreClient::OnPurchaseFailed(const PurchaseFailureDescription& failure) {
    if (failure.productId != buyingProductId_ || !onPayment_) return;
    buyingProductId_.clear();
    auto answer = std::exchange(onPayment_, nullptr);
    rustore::PaymentResult result;
    result.sandbox = true;
    // A cancelled or declined payment is a result with its own kind; other reasons become an
    // Error. A product the store does not sell, for example, arrives under the name
    // "ProductUnavailable".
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
    const auto it = purchases_.find(purchaseId);
    if (it == purchases_.end())
        return onResult(rustore::Error{"PurchaseNotFound", "no purchase " + purchaseId});
    onResult(it->second);
}

void SandboxRuStoreClient::ConfirmPurchase(const std::string& purchaseId,
                                           std::function<void(std::optional<rustore::Error>)> onResult) {
    const auto it = purchases_.find(purchaseId);
    if (it == purchases_.end())
        return onResult(rustore::Error{"PurchaseNotFound", "no purchase " + purchaseId});
    // A finish the service misses leaves the purchase open: it comes again on the next start.
    sandbox_.FinishTransaction({it->second.productId, ProductType::Consumable}, purchaseId);
    // Set without waiting for the service's reply. The entry stays in the map, so a later
    // GetPurchaseInfo reports it as consumed.
    it->second.purchaseState = rustore::PurchaseState::Consumed;
    onResult(std::nullopt);
}

void SandboxRuStoreClient::GetPurchases(
    std::function<void(rustore::Result<std::vector<rustore::Purchase>>)> onResult) {
    onPurchases_ = std::move(onResult);
    AnswerPurchases();
}

// The sandbox lists its open purchases once after the products: the answer waits for that list.
void SandboxRuStoreClient::AnswerPurchases() {
    // Reached from both sides, by GetPurchases and by the sandbox's hook; whichever comes second
    // finds both conditions met and sends the answer.
    if (!isListed_ || !onPurchases_) return;
    std::vector<rustore::Purchase> list;
    for (const std::string& id : earlier_) list.push_back(purchases_[id]);
    std::exchange(onPurchases_, nullptr)(std::move(list));
}

}  // namespace tt
