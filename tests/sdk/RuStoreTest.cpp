// The RuStore store over a scripted billing client: set-up, products and prices, every payment
// result and purchase state with RuStore's texts, and the confirmation after the game kept the goods.
#include <gtest/gtest.h>

#include <optional>

#include "sdk/store/RuStore.h"

namespace tt {
namespace {

using rustore::PaymentResult;
using Kind = rustore::PaymentResult::Kind;

// The billing client as the test scripts it; every call answers at once.
struct ScriptedClient final : rustore::IBillingClient {
    // Init hands this back, so false makes Initialize report a set-up failure; it can be flipped
    // between two Initialize calls on the same store.
    bool installed = true;
    // Empty until SetTheme is called, so a test can tell a theme that was never chosen from one
    // that was.
    std::optional<rustore::Theme> theme;
    // A Result takes either a value or an Error, so a test scripts success and failure by
    // assigning to the same field; by default the list is empty.
    rustore::Result<std::vector<rustore::Product>> products = std::vector<rustore::Product>{};
    rustore::Result<PaymentResult> payment = PaymentResult{};
    rustore::Result<rustore::Purchase> info = rustore::Purchase{};
    std::vector<rustore::Purchase> held;
    std::vector<std::string> purchased;  // "id x quantity [payload]"
    // Purchase ids in call order with repeats kept, so confirming the same purchase twice would
    // show as two entries.
    std::vector<std::string> confirmed;

    bool Init() override { return installed; }
    void SetTheme(rustore::Theme value) override { theme = value; }
    // The requested ids are ignored and the answer comes inside the call, so the store has
    // finished reacting by the time RetrieveProducts returns and tests need no waiting.
    void GetProducts(const std::vector<std::string>&,
                     std::function<void(rustore::Result<std::vector<rustore::Product>>)> onResult) override {
        onResult(products);
    }
    void PurchaseProduct(const std::string& id, int quantity, const std::string& payload,
                         std::function<void(rustore::Result<PaymentResult>)> onResult) override {
        // The entry is written before the answer, because the answer runs the store's whole
        // reaction, including the read-back through GetPurchaseInfo.
        purchased.push_back(id + " x" + std::to_string(quantity) + " [" + payload + "]");
        onResult(payment);
    }
    // The id is ignored: every read-back gets the scripted info, whichever purchase was asked
    // about.
    void GetPurchaseInfo(const std::string&,
                         std::function<void(rustore::Result<rustore::Purchase>)> onResult) override {
        onResult(info);
    }
    void ConfirmPurchase(const std::string& purchaseId,
                         std::function<void(std::optional<rustore::Error>)> onResult) override {
        confirmed.push_back(purchaseId);
        // An empty optional means no error, so every confirmation here succeeds.
        onResult(std::nullopt);
    }
    void GetPurchases(
        std::function<void(rustore::Result<std::vector<rustore::Purchase>>)> onResult) override {
        onResult(held);
    }
};

// Keeps what the store reports so that tests can check it afterwards. Set-up failures, purchases
// and purchase failures pile up across calls, so a test that loops over cases has to clear them
// itself, while the product list is replaced by each report.
struct Heard final : IStoreCallback {
    std::vector<std::pair<InitializationFailureReason, std::string>> setupFailures;
    std::vector<RetrievedProduct> products;
    std::vector<std::string> purchases;  // "product receipt transaction"
    std::vector<PurchaseFailureDescription> failures;
    void OnSetupFailed(InitializationFailureReason reason, const std::string& message) override {
        setupFailures.emplace_back(reason, message);
    }
    void OnProductsRetrieved(const std::vector<RetrievedProduct>& list) override { products = list; }
    void OnPurchaseSucceeded(const std::string& productId, const std::string& receipt,
                             const std::string& transactionId) override {
        purchases.push_back(productId + " " + receipt + " " + transactionId);
    }
    void OnPurchaseFailed(const PurchaseFailureDescription& failure) override { failures.push_back(failure); }
};

class RuStoreTest : public ::testing::Test {
protected:
    RuStoreTest() {
        auto scripted = std::make_unique<ScriptedClient>();
        // The raw pointer is taken before the move, since the unique_ptr is null afterwards. The
        // store is handed the client, and the test keeps scripting it through this pointer.
        client = scripted.get();
        store = RuStoreModule::Create(std::move(scripted));
    }
    // Brings the store to the point where it can sell. The client's products and held purchases
    // must be scripted before this call because they are read during it; payment and info are read
    // only on Purchase and can be changed later.
    void Open() {
        store->Initialize(heard);
        store->RetrieveProducts({{"gold1", ProductType::Consumable}});
    }
    // Only type and state vary; the ids are fixed. A reported purchase therefore reads "gold1
    // invoice-1 order-1", with the invoice as receipt and the order as transaction, while a
    // confirmation uses the purchase id p-1.
    static rustore::Purchase Paid(rustore::ProductType type, rustore::PurchaseState state) {
        return {"p-1", "gold1", type, state, "invoice-1", "order-1"};
    }

    ScriptedClient* client = nullptr;
    std::unique_ptr<IStore> store;
    // Passed once to Initialize; Purchase takes no listener, so its results arrive here as well.
    Heard heard;
};

TEST_F(RuStoreTest, WithoutTheRuStoreApplicationTheSetUpFailsAndOtherwiseTheSheetIsDark) {
    EXPECT_EQ(store->Name(), "RuStore");
    client->installed = false;
    store->Initialize(heard);
    ASSERT_EQ(heard.setupFailures.size(), 1u);
    EXPECT_EQ(heard.setupFailures[0].first, InitializationFailureReason::AppNotKnown);
    EXPECT_EQ(heard.setupFailures[0].second, "Not installed rustore");
    // The theme is set only after Init succeeded, so a failed set-up leaves it empty.
    EXPECT_FALSE(client->theme);

    // The same store can be initialized again after a failure; nothing from the first attempt
    // blocks the second.
    client->installed = true;
    store->Initialize(heard);
    // Comparing the optional with a value is true only if it is set, so this also proves that
    // SetTheme was called.
    EXPECT_EQ(client->theme, rustore::Theme::Dark);
}

TEST_F(RuStoreTest, ProductsComeInWholeUnitsAndAFailedListNamesTheError) {
    // The price amount is in hundredths: 19950 stands for 199.50. The second product has no amount
    // at all, which is different from a price of zero.
    client->products = std::vector<rustore::Product>{
        {"gold1", "199,50 ₽", 19950, "RUB", "Coins", "500 coins"},
        {"gold2", "?", std::nullopt, "RUB", "Priceless", ""},
    };
    Open();
    ASSERT_EQ(heard.products.size(), 1u);  // the one without a price is not sold
    const RetrievedProduct& gold = heard.products[0];
    EXPECT_EQ(gold.id, "gold1");
    // 19950 hundredths are 199.5 units and the fraction is dropped, giving 199 and not 200. The
    // display string below keeps the full price as RuStore wrote it.
    EXPECT_EQ(gold.metadata.localizedPrice, DecimalPrice::FromUnits(199));
    EXPECT_EQ(gold.metadata.localizedPriceString, "199,50 ₽");
    EXPECT_EQ(gold.metadata.isoCurrencyCode, "RUB");
    EXPECT_EQ(gold.metadata.localizedTitle, "Coins");
    EXPECT_EQ(gold.metadata.localizedDescription, "500 coins");

    // An Error in place of the list is reported as a set-up failure with the reason
    // NoProductsAvailable, although Initialize itself went through.
    client->products = rustore::Error{"RuStoreNotInstalled", "no app"};
    // A separate listener, so that the failure count starts at zero and shows that the latest
    // Initialize decides who hears the results.
    Heard later;
    store->Initialize(later);
    store->RetrieveProducts({{"gold1", ProductType::Consumable}});
    ASSERT_EQ(later.setupFailures.size(), 1u);
    EXPECT_EQ(later.setupFailures[0].first, InitializationFailureReason::NoProductsAvailable);
    EXPECT_EQ(later.setupFailures[0].second,
              "RuStore error get products: NAME\u2013\"RuStoreNotInstalled\"; DESCRIPTION\u2013\"no app\"");
}

TEST_F(RuStoreTest, EveryFailedPaymentEndsInOneFailureWithRuStoresText) {
    // Result holds a PaymentResult or an Error, so one table covers both the payment kinds and a
    // call that failed outright.
    struct Case {
        rustore::Result<PaymentResult> answer;
        PurchaseFailureReason reason;
        std::string message;
    };
    // By position the fields are kind, order id, purchase id, product id, invoice id, sandbox flag
    // and error code. Only those that appear in the failure text are filled in here.
    PaymentResult cancelled{Kind::Cancelled, "", "p-7", "", "", true, std::nullopt};
    PaymentResult failed{Kind::Failure, "", "p-8", "", "", false, 402};
    // Without a code the text still ends in a CODE part, with nothing between its quotes; the part
    // is not left out.
    PaymentResult failedNoCode{Kind::Failure, "", "p-9", "", "", true, std::nullopt};
    PaymentResult invalid{Kind::InvalidPaymentState, "", "", "", "", false, std::nullopt};
    PaymentResult other{Kind::Other, "", "", "", "", false, std::nullopt};
    const Case cases[] = {
        {cancelled, PurchaseFailureReason::UserCancelled,
         "RuStore cancel fail: PURCHASE_ID\u2013\"p-7\"; IS_SANDBOX\u2013\"True\""},
        {failed, PurchaseFailureReason::PaymentDeclined,
         "RuStore fail: PURCHASE_ID\u2013\"p-8\"; IS_SANDBOX\u2013\"False\"; CODE\u2013\"402\""},
        {failedNoCode, PurchaseFailureReason::PaymentDeclined,
         "RuStore fail: PURCHASE_ID\u2013\"p-9\"; IS_SANDBOX\u2013\"True\"; CODE\u2013\"\""},
        {invalid, PurchaseFailureReason::Unknown, "RuStore invalid fail"},
        {other, PurchaseFailureReason::Unknown, "RuStore unknown payment result"},
        {rustore::Error{"Timeout", "no answer"}, PurchaseFailureReason::Unknown,
         "RuStore unknown fail: NAME\u2013\"Timeout\"; DESCRIPTION\u2013\"no answer\""},
    };
    Open();
    for (const Case& c : cases) {
        client->payment = c.answer;
        // Cleared for each case, so the size check below proves exactly one failure per payment
        // and not a running total.
        heard.failures.clear();
        store->Purchase({"gold1", ProductType::Consumable}, "12345");
        ASSERT_EQ(heard.failures.size(), 1u) << c.message;
        // The payment results in the table carry no product id, so this one has to come from the
        // Purchase call.
        EXPECT_EQ(heard.failures[0].productId, "gold1");
        EXPECT_EQ(heard.failures[0].reason, c.reason) << c.message;
        EXPECT_EQ(heard.failures[0].message, c.message);
    }
    // Checked once after the loop: purchases is never cleared here, so a success reported by any
    // case would still be in it.
    EXPECT_TRUE(heard.purchases.empty());
    // Purchase was given "12345", yet the client received an empty payload and a quantity of 1.
    EXPECT_EQ(client->purchased.front(), "gold1 x1 []");  // the layer's payload stays behind
}

TEST_F(RuStoreTest, APaidPurchaseIsReadBackAndReportedOrFailsWithItsText) {
    Open();
    // The payment succeeds in every case below; what varies is the read-back, which alone decides
    // between a sale and a failure.
    client->payment =
        PaymentResult{Kind::Success, "order-1", "p-1", "gold1", "invoice-1", true, std::nullopt};
    struct Case {
        rustore::Result<rustore::Purchase> info;
        std::optional<PurchaseFailureReason> reason;  // none: reported as bought
        std::string message;
    };
    // A purchase with its type or its state missing cannot be judged, so both variants fail with
    // the same text even though the payment went through.
    rustore::Purchase noType = Paid(rustore::ProductType::Consumable, rustore::PurchaseState::Paid);
    noType.productType.reset();
    rustore::Purchase noState = Paid(rustore::ProductType::Consumable, rustore::PurchaseState::Paid);
    noState.purchaseState.reset();
    // The two successful rows are a confirmed non-consumable and a consumable that is paid but not
    // yet confirmed. Both are reported as bought, with no failure beside them.
    const Case cases[] = {
        {rustore::Error{"NotFound", "gone"}, PurchaseFailureReason::ProductUnavailable,
         "RuStore fail confirm: NAME\u2013\"NotFound\"; DESC\u2013\"gone\""},
        {noType, PurchaseFailureReason::Unknown, "Rustore fail confirm purchase 2"},
        {noState, PurchaseFailureReason::Unknown, "Rustore fail confirm purchase 2"},
        {Paid(rustore::ProductType::NonConsumable, rustore::PurchaseState::Confirmed), std::nullopt, ""},
        {Paid(rustore::ProductType::Consumable, rustore::PurchaseState::Paid), std::nullopt, ""},
    };
    for (const Case& c : cases) {
        client->info = c.info;
        heard.failures.clear();
        heard.purchases.clear();
        store->Purchase({"gold1", ProductType::Consumable}, "");
        // An empty reason marks a case that must succeed; the reason is dereferenced only inside
        // this branch.
        if (c.reason) {
            ASSERT_EQ(heard.failures.size(), 1u) << c.message;
            EXPECT_EQ(heard.failures[0].productId, "gold1");  // the last paid product
            EXPECT_EQ(heard.failures[0].reason, *c.reason);
            EXPECT_EQ(heard.failures[0].message, c.message);
            EXPECT_TRUE(heard.purchases.empty());
        } else {
            EXPECT_TRUE(heard.failures.empty());
            EXPECT_EQ(heard.purchases, std::vector<std::string>{"gold1 invoice-1 order-1"});
        }
    }
}

// Confirming a paid consumable takes it from the player's store for good: it waits until the game
// has kept the goods and finishes the transaction. A confirmed non-consumable needs none.
TEST_F(RuStoreTest, APaidConsumableIsConfirmedOnlyOnceTheGameFinishesIt) {
    Open();
    client->payment =
        PaymentResult{Kind::Success, "order-1", "p-1", "gold1", "invoice-1", true, std::nullopt};
    client->info = Paid(rustore::ProductType::Consumable, rustore::PurchaseState::Paid);
    store->Purchase({"gold1", ProductType::Consumable}, "");
    EXPECT_EQ(heard.purchases.size(), 1u);
    // The purchase has been reported, but nothing is confirmed until FinishTransaction is called.
    EXPECT_TRUE(client->confirmed.empty());
    // The game passes the order id it was given as the transaction, and the store finds the
    // purchase id p-1 that belongs to it. The second call finds nothing left to confirm, so the
    // list stays at one entry.
    store->FinishTransaction({"gold1", ProductType::Consumable}, "order-1");
    store->FinishTransaction({"gold1", ProductType::Consumable}, "order-1");
    EXPECT_EQ(client->confirmed, std::vector<std::string>{"p-1"});

    // The read-back now says non-consumable, while the calls below still pass Consumable. No
    // confirmation follows, so the purchase's own data decides and not the type given by the
    // caller.
    client->info = Paid(rustore::ProductType::NonConsumable, rustore::PurchaseState::Confirmed);
    store->Purchase({"gold1", ProductType::Consumable}, "");
    store->FinishTransaction({"gold1", ProductType::Consumable}, "order-1");
    // Still the single confirmation from the first half; the same order id did not bring the old
    // entry back.
    EXPECT_EQ(client->confirmed.size(), 1u);
}

TEST_F(RuStoreTest, PurchasesPaidButNeverConfirmedAreReportedAgainAfterTheProducts) {
    client->products = std::vector<rustore::Product>{{"gold1", "99 ₽", 9900, "RUB", "Coins", ""}};
    // Two purchases are held from earlier: one paid and waiting, one already consumed. Only the
    // first may be reported, since the goods of the second were confirmed before.
    client->held = {
        Paid(rustore::ProductType::Consumable, rustore::PurchaseState::Paid),
        {"p-2", "gold1", rustore::ProductType::Consumable, rustore::PurchaseState::Consumed, "i-2", "o-2"}};
    Open();
    // No Purchase call was made, so this report comes from Open alone, in the same form as a fresh
    // purchase.
    EXPECT_EQ(heard.purchases, std::vector<std::string>{"gold1 invoice-1 order-1"});
    // A purchase reported again can be finished by its order id just like a new one, which is how
    // an interrupted sale gets completed.
    store->FinishTransaction({"gold1", ProductType::Consumable}, "order-1");
    EXPECT_EQ(client->confirmed, std::vector<std::string>{"p-1"});
}

}  // namespace
}  // namespace tt
