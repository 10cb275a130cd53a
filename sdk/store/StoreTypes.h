#pragma once
// What the game and a store exchange: product definitions and descriptions, failure reasons and
// the answer to a completed purchase. Every store (the sandbox store, RuStore) speaks these.
#include <cstdint>
#include <optional>
#include <string>

namespace tt {

enum class ProductType : int { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

// A price as a decimal number: millionths of the currency unit, so 4.995 is exact.
struct DecimalPrice {
    std::int64_t micros = 0;

    static DecimalPrice FromUnits(std::int64_t units) { return {units * 1000000}; }
    // "4.995", "199", "0.29"; none for anything else (signs, exponents, more than six decimals).
    static std::optional<DecimalPrice> Parse(const std::string& text);
    friend bool operator==(const DecimalPrice&, const DecimalPrice&) = default;
};

struct ProductMetadata {
    std::string localizedPriceString;  // the store's own price text
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
    DecimalPrice localizedPrice;
};

// A store's product as the game sees it once the store has initialised.
struct StoreProduct {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    // The last purchase's receipt and transaction (the purchase token); empty until one.
    std::string receipt;
    std::string transactionId;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

// The game's answer to a delivered purchase: Complete lets the store finish (consume or
// acknowledge) it; Pending keeps it open until ConfirmPendingPurchase, and the store delivers it
// again on the next start.
enum class PurchaseProcessingResult { Complete, Pending };

}  // namespace tt
