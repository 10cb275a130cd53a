#pragma once
// A product the game sells for real money (a shop pack, an offer). It names its store product and
// shows its price: the store's price when the store knows the product, else its default text.
#include <cstdint>
#include <optional>
#include <string>

#include "gamecore/util/purchasing/EndBuyType.h"
#include "sdk/store/StoreTypes.h"

namespace tt {

class ShopUtil;

class PurchaseProduct {
public:
    struct PriceDescribe {
        DecimalPrice Price;                         // the store's localised price
        std::optional<std::string> CurrencySymbol;  // none when the currency has no known symbol
    };

    virtual ~PurchaseProduct() = default;

    virtual const std::string& ProductId() const = 0;
    // The store product type: 0 consumable, 1 non-consumable, 2 subscription.
    virtual std::int32_t TypePack() const = 0;
    // Shown when the store gives no price.
    virtual std::string DefaultPrice() const = 0;

    void InitRealProduct(ShopUtil& shopUtil) { shop_ = &shopUtil; }
    ShopUtil* Shop() const { return shop_; }
    // Starts the store purchase of this product; onComplete hears Complete or Error once.
    void BuyThis(EndBuying onComplete) const;

    std::string LocalizedPrice() const { return GetLocalizedPriceInner(1.0f); }
    // The price times `discount` (the offer popup shows the price before its sale with 1 / (1 - sale)).
    std::string GetLocalizedPriceDiscount(float discount) const { return GetLocalizedPriceInner(discount); }
    // None without a store, or when the store does not sell the product now.
    std::optional<PriceDescribe> GetPriceDescribe() const;

    // The link to the store is not part of a product's value.
    friend bool operator==(const PurchaseProduct&, const PurchaseProduct&) { return true; }

protected:
    PurchaseProduct() = default;
    PurchaseProduct(const PurchaseProduct&) = default;
    PurchaseProduct& operator=(const PurchaseProduct&) = default;

private:
    std::string GetLocalizedPriceInner(float discount) const;

    ShopUtil* shop_ = nullptr;
};

// The store price text: price x discount; a whole number as it is, else truncated (not rounded)
// to two decimals; written with the decimal separator, then a space and the symbol (nothing after
// the space without one). 199 -> "199 ₽", 4.995 -> "4.99 $".
std::string FormatStorePrice(DecimalPrice price, float discount, const std::optional<std::string>& symbol,
                             const std::string& decimalSeparator);
// The current culture's decimal separator.
std::string CurrentDecimalSeparator();

}  // namespace tt
