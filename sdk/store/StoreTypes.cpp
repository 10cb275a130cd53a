/*
 * Turns decimal price text into whole millionths without floating point, and gives failure reasons
 * their names as text.
 */
#include "sdk/store/StoreTypes.h"

namespace tt {

// For "4.99" units is 4, fraction 99 and decimals 2; four more zeros make the fraction 990000, and
// the result is 4990000. "5." and ".5" are accepted; a sign, a comma, a space or a second point is
// not.
std::optional<DecimalPrice> DecimalPrice::Parse(const std::string& text) {
    std::int64_t units = 0;
    std::int64_t fraction = 0;
    int decimals = 0;
    bool point = false;
    bool digits = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        digits = true;
        const int digit = c - '0';
        if (point) {
            // Millionths cannot hold a seventh decimal, so the text is refused rather than
            // rounded, even when that digit is zero.
            if (++decimals > 6) return std::nullopt;
            fraction = fraction * 10 + digit;
        } else {
            if (units > 1000000000000LL) return std::nullopt;
            units = units * 10 + digit;
        }
    }
    // Catches text with no digit at all, such as a lone ".".
    if (!digits) return std::nullopt;
    for (int i = decimals; i < 6; ++i) fraction *= 10;
    return DecimalPrice{units * 1000000 + fraction};
}

const char* ToString(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer.
    return "Unknown";
}

// SandboxRuStoreClient hands these names on as error names, so changing one changes what its
// callers receive.
const char* ToString(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

}  // namespace tt
