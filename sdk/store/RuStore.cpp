/*
 * Translates between the purchasing layer and the RuStore billing client, whose answers arrive in
 * callbacks. A purchase runs from Purchase through ReadPurchase to ReportPaid, and
 * FinishTransaction later confirms it if it is a consumable. A successful product list also starts
 * DeliverUnconfirmed, which feeds paid purchases into the same ReportPaid. Initialize has to come
 * first, since it stores the callback that the other paths report through.
 */
#include "sdk/store/RuStore.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace tt {

namespace {

// Capitalised words, as they appear after IS_SANDBOX in the failure texts.
const char* Flag(bool value) {
    return value ? "True" : "False";
}

}  // namespace

RuStore::RuStore(std::unique_ptr<rustore::IBillingClient> billingClient)
    : client_(std::move(billingClient)) {}

// "RuStore error get products: NAME–"name"; DESCRIPTION–"description"" (en dashes).
std::string RuStore::ErrorText(const char* what, const char* descriptionLabel, const rustore::Error& error) {
    return fmt::format("{}: NAME\u2013\"{}\"; {}\u2013\"{}\"", what, error.name, descriptionLabel,
                       error.description);
}

// A cancelled sandbox payment with purchase id 42 reads: RuStore cancel fail: PURCHASE_ID–"42";
// IS_SANDBOX–"True". A failure without an error code leaves the quotes after CODE empty. Success
// has no text of its own and shares the last line with Other.
std::string RuStore::PaymentText(const rustore::PaymentResult& result) {
    using Kind = rustore::PaymentResult::Kind;
    switch (result.kind) {
        case Kind::Cancelled:
            return fmt::format("RuStore cancel fail: PURCHASE_ID\u2013\"{}\"; IS_SANDBOX\u2013\"{}\"",
                               result.purchaseId, Flag(result.sandbox));
        case Kind::Failure:
            return fmt::format(
                "RuStore fail: PURCHASE_ID\u2013\"{}\"; IS_SANDBOX\u2013\"{}\"; CODE\u2013\"{}\"",
                result.purchaseId, Flag(result.sandbox),
                result.errorCode ? std::to_string(*result.errorCode) : std::string());
        case Kind::InvalidPaymentState:
            return "RuStore invalid fail";
        case Kind::Success:
        case Kind::Other:
            break;
    }
    return "RuStore unknown payment result";
}

void RuStore::Initialize(IStoreCallback& callback) {
    shopCallBack_ = &callback;
    // Only a failure is reported from here. After a successful Init the layer hears nothing until
    // the answer to RetrieveProducts.
    if (!client_->Init()) {
        shopCallBack_->OnSetupFailed(InitializationFailureReason::AppNotKnown, "Not installed rustore");
        return;
    }
    client_->SetTheme(rustore::Theme::Dark);
}

void RuStore::RetrieveProducts(const std::vector<ProductDefinition>& products) {
    std::vector<std::string> ids;
    for (const ProductDefinition& product : products) ids.push_back(product.id);
    client_->GetProducts(ids, [this](rustore::Result<std::vector<rustore::Product>> result) {
        if (const auto* error = std::get_if<rustore::Error>(&result)) {
            // A failed product list is reported as a failed setup, and the return also skips the
            // delivery of unconfirmed purchases.
            shopCallBack_->OnSetupFailed(InitializationFailureReason::NoProductsAvailable,
                                         ErrorText("RuStore error get products", "DESCRIPTION", *error));
            return;
        }
        std::vector<RetrievedProduct> retrieved;
        for (const rustore::Product& product : std::get<std::vector<rustore::Product>>(result)) {
            // The price is optional, so this check must come before it is dereferenced below. One
            // product without a price does not stop the rest of the list.
            if (!product.price) {
                // Nothing to show or charge: the product is not offered.
                log::Warning("Store RuStore: {} comes without a price; it is not sold", product.productId);
                continue;
            }
            // Hundredths to whole units, the remainder dropped: 19950 is 199.
            retrieved.push_back({product.productId,
                                 {product.priceLabel, product.title, product.description, product.currency,
                                  DecimalPrice::FromUnits(*product.price / 100)}});
        }
        // The products are reported before the old purchases are asked for, so the layer has
        // received the list before any purchase is delivered again.
        shopCallBack_->OnProductsRetrieved(retrieved);
        DeliverUnconfirmed();
    });
}

void RuStore::DeliverUnconfirmed() {
    client_->GetPurchases([this](rustore::Result<std::vector<rustore::Purchase>> result) {
        if (const auto* error = std::get_if<rustore::Error>(&result)) {
            log::Warning("{}", ErrorText("Store RuStore: the purchases could not be listed", "DESC", *error));
            return;
        }
        for (const rustore::Purchase& purchase : std::get<std::vector<rustore::Purchase>>(result)) {
            // Purchases in any other state are passed over, including those for which the store
            // gives no state.
            if (purchase.purchaseState != rustore::PurchaseState::Paid) continue;
            log::Info("Store RuStore: purchase {} of {} was not confirmed; delivering it again",
                      purchase.purchaseId, purchase.productId);
            // Takes the same path as a new purchase, so a consumable is entered in unconfirmed_
            // again and FinishTransaction can confirm it.
            ReportPaid(purchase);
        }
    });
}

void RuStore::Purchase(const ProductDefinition& product, const std::string& /*developerPayload*/) {
    // Asks for a quantity of one. The callback keeps its own copy of the product id, because the
    // product reference may be gone when the answer comes.
    client_->PurchaseProduct(
        product.id, 1, "", [this, id = product.id](rustore::Result<rustore::PaymentResult> result) {
            if (const auto* error = std::get_if<rustore::Error>(&result)) {
                Fail(id, PurchaseFailureReason::Unknown,
                     ErrorText("RuStore unknown fail", "DESCRIPTION", *error));
                return;
            }
            const auto& payment = std::get<rustore::PaymentResult>(result);
            using Kind = rustore::PaymentResult::Kind;
            switch (payment.kind) {
                case Kind::Success:
                    // Kept for the next step: ReadPurchase receives only the purchase id, yet its
                    // failures must name a product, and the purchase record may carry an empty
                    // product id.
                    successLastProductId_ = payment.productId;
                    // A successful payment is not reported yet. The invoice and order ids that the
                    // layer needs come from the purchase record read here.
                    ReadPurchase(payment.purchaseId);
                    return;
                case Kind::Cancelled:
                    Fail(id, PurchaseFailureReason::UserCancelled, PaymentText(payment));
                    return;
                case Kind::Failure:
                    Fail(id, PurchaseFailureReason::PaymentDeclined, PaymentText(payment));
                    return;
                case Kind::InvalidPaymentState:
                case Kind::Other:
                    // An answer of no known kind still ends the purchase: the game waits for one.
                    Fail(id, PurchaseFailureReason::Unknown, PaymentText(payment));
                    return;
            }
        });
}

void RuStore::ReadPurchase(const std::string& purchaseId) {
    client_->GetPurchaseInfo(purchaseId, [this](rustore::Result<rustore::Purchase> result) {
        if (const auto* error = std::get_if<rustore::Error>(&result)) {
            // The payment itself succeeded, but its record could not be read, so the layer gets a
            // failure for the remembered product.
            Fail(successLastProductId_, PurchaseFailureReason::ProductUnavailable,
                 ErrorText("RuStore fail confirm", "DESC", *error));
            return;
        }
        const auto& purchase = std::get<rustore::Purchase>(result);
        // Both fields are optional. Without them ReportPaid could not tell whether the purchase
        // needs confirming, so an incomplete record is reported as a failure.
        if (!purchase.productType || !purchase.purchaseState) {
            Fail(successLastProductId_, PurchaseFailureReason::Unknown, "Rustore fail confirm purchase 2");
            return;
        }
        ReportPaid(purchase);
    });
}

// The receipt is the invoice, the transaction the order. A paid consumable waits for its
// confirmation until the game has kept the goods (FinishTransaction).
void RuStore::ReportPaid(const rustore::Purchase& purchase) {
    // Must be recorded before the layer is told, because the layer may call FinishTransaction from
    // within OnPurchaseSucceeded and the lookup there needs the entry. Other product types are
    // reported without an entry.
    if (purchase.productType == rustore::ProductType::Consumable &&
        purchase.purchaseState == rustore::PurchaseState::Paid)
        unconfirmed_[purchase.orderId] = purchase.purchaseId;
    // Falls back to the product named by the last successful payment when the record has none.
    const std::string& productId = purchase.productId.empty() ? successLastProductId_ : purchase.productId;
    shopCallBack_->OnPurchaseSucceeded(productId, purchase.invoiceId, purchase.orderId);
}

void RuStore::FinishTransaction(const ProductDefinition& product, const std::string& transactionId) {
    const auto it = unconfirmed_.find(transactionId);
    // Nothing to confirm: the order was not a paid consumable, or it has been through here
    // already.
    if (it == unconfirmed_.end()) return;
    // Copied out because erasing the entry destroys the string it refers to.
    const std::string purchaseId = it->second;
    // Removed before the client is asked, so a second call with the same transaction sends no
    // second confirmation. A failed confirmation does not put the entry back.
    unconfirmed_.erase(it);
    // Captures copies of both ids and not this, so the answer touches no member of the store.
    client_->ConfirmPurchase(purchaseId, [purchaseId, id = product.id](std::optional<rustore::Error> error) {
        if (error) {
            // Still paid at the store: it is delivered again after the next start and recognised then.
            log::Warning("{} (purchase {} of {})",
                         ErrorText("Store RuStore: the confirmation failed", "DESC", *error), purchaseId, id);
            return;
        }
        log::Info("Store RuStore: purchase {} of {} confirmed", purchaseId, id);
    });
}

// The common end of every failed purchase: the same message goes to the log and to the layer,
// together with the reason the caller chose.
void RuStore::Fail(const std::string& productId, PurchaseFailureReason reason, const std::string& message) {
    log::Warning("Store RuStore: {}", message);
    shopCallBack_->OnPurchaseFailed({productId, reason, message});
}

}  // namespace tt
