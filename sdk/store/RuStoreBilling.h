#pragma once
// What the game needs of the RuStore billing client: its records and its calls. Each call answers
// once, on the main thread, with its result or an error. RuStore (RuStore.h) turns these into the
// purchasing layer's store answers; SandboxRuStoreClient is the desktop client.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tt::rustore {

struct Error {
    std::string name;
    std::string description;
};

struct Product {
    std::string productId;
    std::string priceLabel;             // the price as the store writes it
    std::optional<std::int64_t> price;  // hundredths of the currency unit
    std::string currency;               // ISO code
    std::string title;
    std::string description;
};

struct PaymentResult {
    enum class Kind { Success, Cancelled, Failure, InvalidPaymentState, Other };
    Kind kind = Kind::Other;
    std::string orderId;
    std::string purchaseId;
    std::string productId;
    std::string invoiceId;
    bool sandbox = false;
    std::optional<int> errorCode;  // failures only
};

enum class ProductType { NonConsumable = 0, Consumable = 1, Subscription = 2 };
enum class PurchaseState {
    Created = 0,
    InvoiceCreated = 1,
    Confirmed = 2,
    Paid = 3,
    Cancelled = 4,
    Consumed = 5,
    Closed = 6,
    Paused = 7,
    Terminated = 8,
};

struct Purchase {
    std::string purchaseId;
    std::string productId;
    std::optional<ProductType> productType;
    std::optional<PurchaseState> purchaseState;
    std::string invoiceId;
    std::string orderId;
};

enum class Theme { Dark, Light };

template <typename T>
using Result = std::variant<T, Error>;

class IBillingClient {
public:
    virtual ~IBillingClient() = default;
    // Whether the RuStore application is there to bill through.
    virtual bool Init() = 0;
    virtual void SetTheme(Theme theme) = 0;
    virtual void GetProducts(const std::vector<std::string>& productIds,
                             std::function<void(Result<std::vector<Product>>)> onResult) = 0;
    virtual void PurchaseProduct(const std::string& productId, int quantity, const std::string& payload,
                                 std::function<void(Result<PaymentResult>)> onResult) = 0;
    virtual void GetPurchaseInfo(const std::string& purchaseId,
                                 std::function<void(Result<Purchase>)> onResult) = 0;
    virtual void ConfirmPurchase(const std::string& purchaseId,
                                 std::function<void(std::optional<Error>)> onResult) = 0;
    // Purchases the store holds for the player (paid ones not confirmed yet among them).
    virtual void GetPurchases(std::function<void(Result<std::vector<Purchase>>)> onResult) = 0;
};

}  // namespace tt::rustore
