/*
 * Connects a sellable product to the store for buying and for its price text. The price path looks
 * up the store's product, finds a currency symbol, scales the price by the discount factor and
 * writes it with the local decimal separator. InitRealProduct must have linked the shop first;
 * until then buying ends in Error and the default price is shown.
 */
#include "gamecore/util/purchasing/PurchaseProduct.h"

#include <fmt/format.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#endif

#include <cmath>

#include "gamecore/util/purchasing/CurrencyTools.h"
#include "gamecore/util/purchasing/ShopUtil.h"

namespace tt {

void PurchaseProduct::BuyThis(EndBuying onComplete) const {
    if (!shop_) {
        if (onComplete) onComplete(EndBuyType::Error);
        return;
    }
    shop_->BuyProduct(ProductId(), [onComplete = std::move(onComplete)](EndBuyType result) {
        if (onComplete) onComplete(result);
    });
}

std::optional<PurchaseProduct::PriceDescribe> PurchaseProduct::GetPriceDescribe() const {
    const StoreProduct* real = shop_ ? shop_->GetProductWithId(ProductId()) : nullptr;
    if (!real || !real->availableToPurchase) return std::nullopt;
    PriceDescribe describe{real->metadata.localizedPrice, std::nullopt};
    std::string symbol;
    // An unknown currency leaves CurrencySymbol empty, and the price is still shown.
    if (CurrencyTools::TryGetCurrencySymbol(real->metadata.isoCurrencyCode, symbol))
        describe.CurrencySymbol = symbol;
    return describe;
}

std::string PurchaseProduct::GetLocalizedPriceInner(float discount) const {
    const auto describe = GetPriceDescribe();
    if (!describe) return DefaultPrice();
    return FormatStorePrice(describe->Price, discount, describe->CurrencySymbol, CurrentDecimalSeparator());
}

std::string FormatStorePrice(DecimalPrice price, float discount, const std::optional<std::string>& symbol,
                             const std::string& decimalSeparator) {
    // The factor as a decimal of seven significant digits, as a single-precision value converts.
    const long double factor = std::stold(fmt::format("{:.7g}", discount));
    // Rounded to the nearest micro so that a tiny binary error is not turned into a lost hundredth
    // by the truncation below: 10.00 at 0.29 must give 2900000, not 2899999.
    const auto micros =
        static_cast<std::int64_t>(std::llround(static_cast<long double>(price.micros) * factor));
    std::string number;
    if (micros % 1000000 == 0) {
        number = std::to_string(micros / 1000000);
    } else {
        // Truncated to whole hundredths, trailing zeros dropped.
        const std::int64_t cents = static_cast<std::int32_t>(micros / 10000);
        // 3.99 at 0.5 is 1995000 micros, so 199 hundredths: whole 1, rest 99, "1.99". A rest of 50
        // is written "5" and a rest of 5 is written "05". 2.001 leaves a rest of 0 and becomes
        // "2".
        const std::int64_t whole = cents / 100;
        const std::int64_t rest = cents % 100;
        number = std::to_string(whole);
        if (rest != 0) {
            number +=
                decimalSeparator + (rest % 10 == 0 ? std::to_string(rest / 10) : fmt::format("{:02}", rest));
        }
    }
    return number + " " + symbol.value_or("");
}

std::string CurrentDecimalSeparator() {
#ifdef __EMSCRIPTEN__
    // The browser's own number format for the page's language.
    const char* separator =
        emscripten_run_script_string("(1.5).toLocaleString(navigator.language).charAt(1)");
    // A null or empty answer from the script falls back to a point.
    return separator && *separator ? separator : ".";
#else
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icu::Locale::getDefault(), status);
    if (U_FAILURE(status)) return ".";
    std::string separator;
    symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(separator);
    return separator.empty() ? "." : separator;
#endif
}

}  // namespace tt
