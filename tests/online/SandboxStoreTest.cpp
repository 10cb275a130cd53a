// The desktop store clients against the emulator's sandbox store: the catalogue, every purchase
// outcome, signed records, finishing, and purchases left open coming again; the same for RuStore
// over its desktop billing client.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/MainThreadDispatcher.h"
#include "sdk/net/HttpClient.h"
#include "sdk/store/PurchaseSignature.h"
#include "sdk/store/RuStore.h"
#include "sdk/store/SandboxRuStoreClient.h"
#include "sdk/store/SandboxStore.h"
#include "tests/online/EmulatorProcess.h"

namespace tt {
namespace {

using nlohmann::json;
using testing_support::EmulatorProcess;

// The player at the sheet: always the same answer.
class Player final : public IPurchaseSheet {
public:
    // Read at the moment of asking, so a test can change it between two purchases.
    bool buy = true;
    int asked = 0;
    Content last;
    // Answers before the call returns, so the store must be ready for the player's decision while
    // it is still inside Ask.
    void Ask(const Content& content, std::function<void(bool)> onAnswer) override {
        ++asked;
        last = content;
        onAnswer(buy);
    }
};

// Keeps what the store reports. The product list is replaced on each report, while failures and
// purchases pile up, so their sizes reveal a callback that came twice. There is no lock: the tests
// count on the callbacks running on their own thread, through the work that Pump takes from the
// dispatcher.
struct Heard final : IStoreCallback {
    std::vector<RetrievedProduct> products;
    std::vector<PurchaseFailureDescription> failures;
    std::vector<std::pair<std::string, std::string>> purchases;  // receipt, token
    int setupFailures = 0;
    void OnSetupFailed(InitializationFailureReason, const std::string&) override { ++setupFailures; }
    void OnProductsRetrieved(const std::vector<RetrievedProduct>& list) override { products = list; }
    void OnPurchaseSucceeded(const std::string&, const std::string& receipt,
                             const std::string& token) override {
        purchases.emplace_back(receipt, token);
    }
    void OnPurchaseFailed(const PurchaseFailureDescription& failure) override { failures.push_back(failure); }
};

// Sends one request and blocks until its answer is there. The client is given an executor that
// runs work on the spot instead of posting it to MainThreadDispatcher; with posting, get() would
// wait for work that this blocked thread has yet to run. The lambda may refer to the local promise
// because the function stays here until the value is set.
HttpResponse Exchange(const std::string& method, const std::string& url, const std::string& body = "") {
    HttpClient client([](std::function<void()> work) { work(); }, 1);
    HttpRequest request;
    request.method = method;
    request.url = url;
    request.body = body;
    std::promise<HttpResponse> answer;
    client.Send(std::move(request), [&](HttpResponse response) { answer.set_value(std::move(response)); });
    return answer.get_future().get();
}

// Runs main-thread work until `done` or ten seconds.
template <typename Done>
bool Pump(Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before any work runs, so the loop stops as soon as it holds and may
    // leave later work in the queue. Tests that want to see what else arrives have to call
    // RunPending themselves.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        MainThreadDispatcher::RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// GoogleTest builds a new fixture for each test, so each starts with its own emulator and no
// earlier purchases. The dispatcher's queue is shared by the whole process and is cleared at both
// ends, which keeps one test's leftover work from running in the next. Stores are locals of the
// test bodies, so they are gone before the player and the emulator they use.
class SandboxStoreTest : public ::testing::Test {
protected:
    // A pending payment is decided after 300 ms, well within the ten seconds Pump allows.
    SandboxStoreTest() : emulator({"--store-pending-ms", "300"}) { MainThreadDispatcher::Clear(); }
    ~SandboxStoreTest() override { MainThreadDispatcher::Clear(); }

    // Starts a store and returns once the catalogue or a set-up failure has been heard, so a
    // failed start does not use up the full ten seconds. The caller's Heard is handed to the store
    // and has to outlive it, which is why tests declare it first. The check is an EXPECT because
    // GoogleTest's ASSERT macros cannot be used in a function that returns a value.
    std::unique_ptr<SandboxStore> Open(Heard& heard) {
        auto store =
            std::make_unique<SandboxStore>(SandboxStore::Options{emulator.Url(), std::chrono::seconds(8), ""},
                                           player, &MainThreadDispatcher::Post);
        store->Initialize(heard);
        store->RetrieveProducts({{"com.trinkettrove.gold1", ProductType::Consumable},
                                 {"com.trinkettrove.noads", ProductType::NonConsumable}});
        EXPECT_TRUE(Pump([&] { return !heard.products.empty() || heard.setupFailures > 0; }));
        return store;
    }
    // A failed ASSERT leaves only this helper; the calling test goes on.
    void SetOutcome(const std::string& outcome) {
        ASSERT_TRUE(
            Exchange("POST", emulator.Url() + "/store/v1/emulator/outcome", json{{"outcome", outcome}}.dump())
                .Ok());
    }
    // Asks the emulator directly, past the store client, so a test sees the state the service
    // holds and not what the client believes.
    json Purchases() {
        return json::parse(Exchange("GET", emulator.Url() + "/store/v1/emulator/purchases").body);
    }
    std::string PublicKey() {
        return json::parse(Exchange("GET", emulator.Url() + "/store/v1/emulator/key").body).at("publicKey");
    }

    EmulatorProcess emulator;
    Player player;
};

TEST_F(SandboxStoreTest, ListsTheGamesProductsWithPricesInTheStoreCurrency) {
    Heard heard;
    auto store = Open(heard);
    // Stops here on a wrong count, because the lines below index into the list.
    ASSERT_EQ(heard.products.size(), 2u);
    EXPECT_EQ(heard.products[0].id, "com.trinkettrove.gold1");
    EXPECT_EQ(heard.products[0].metadata.isoCurrencyCode, "USD");
    EXPECT_EQ(heard.products[0].metadata.localizedPrice, *DecimalPrice::Parse("0.99"));
}

TEST_F(SandboxStoreTest, AnApprovedPurchaseComesBackSignedAndIsFinishedOnce) {
    Heard heard;
    auto store = Open(heard);
    store->Purchase({"com.trinkettrove.gold1", ProductType::Consumable}, "4242");
    ASSERT_TRUE(Pump([&] { return !heard.purchases.empty(); }));
    EXPECT_EQ(player.asked, 1);
    EXPECT_EQ(player.last.priceText, "0.99 $");
    const json receipt = json::parse(heard.purchases[0].first);
    // The signature belongs to this exact text. It is verified as received and parsed only
    // afterwards, since parsing and writing it out again could change its bytes.
    const std::string record = receipt.at("json");
    const std::string signature = receipt.at("signature");
    EXPECT_TRUE(PurchaseVerifier(PublicKey()).Verify(record, signature));
    // A freshly made key must be refused, which shows that the check above depends on the
    // emulator's key.
    EXPECT_FALSE(PurchaseVerifier(PurchaseSigner::Generate().PublicKeyBase64()).Verify(record, signature));
    EXPECT_EQ(json::parse(record).at("developerPayload"), "4242");

    store->FinishTransaction({"com.trinkettrove.gold1", ProductType::Consumable}, heard.purchases[0].second);
    // FinishTransaction reports nothing to Heard, so the emulator is asked again and again until
    // the state changes. Index 0 is the only purchase made in this test.
    ASSERT_TRUE(Pump([&] { return Purchases().at("purchases")[0].at("state") == "consumed"; }));
}

// The game quits right after it kept the goods: the consume on its way still reaches the store.
TEST_F(SandboxStoreTest, APurchaseFinishedRightBeforeTheStoreGoesIsConsumed) {
    Heard heard;
    auto store = Open(heard);
    store->Purchase({"com.trinkettrove.gold1", ProductType::Consumable}, "1");
    ASSERT_TRUE(Pump([&] { return !heard.purchases.empty(); }));
    store->FinishTransaction({"com.trinkettrove.gold1", ProductType::Consumable}, heard.purchases[0].second);
    store.reset();
    // Read once, without Pump: the store's destructor may return only after the consume has
    // reached the service, or this would still find the purchase open.
    EXPECT_EQ(Purchases().at("purchases")[0].at("state"), "consumed");
}

TEST_F(SandboxStoreTest, APaidPurchaseNotFinishedComesAgainOnTheNextStart) {
    Heard first;
    auto store = Open(first);
    store->Purchase({"com.trinkettrove.noads", ProductType::NonConsumable}, "1");
    ASSERT_TRUE(Pump([&] { return !first.purchases.empty(); }));
    store.reset();

    // A separate Heard, so whatever it holds was reported by the second store alone.
    Heard second;
    store = Open(second);
    ASSERT_TRUE(Pump([&] { return !second.purchases.empty(); }));
    // Compares receipt and token together, so the repeated report has to carry the same signed
    // record and not a new one.
    EXPECT_EQ(second.purchases[0], first.purchases[0]);
    store->FinishTransaction({"com.trinkettrove.noads", ProductType::NonConsumable},
                             second.purchases[0].second);
    // A finished non-consumable ends as "acknowledged", whereas a consumable ends as "consumed".
    ASSERT_TRUE(Pump([&] { return Purchases().at("purchases")[0].at("state") == "acknowledged"; }));
}

// Billing moves to another store right after the catalogue came: the answer to this store's
// question for open purchases arrives when it is gone, and is dropped.
TEST_F(SandboxStoreTest, AnAnswerThatArrivesOnceTheStoreIsGoneIsDropped) {
    Heard first;
    auto store = Open(first);
    store->Purchase({"com.trinkettrove.noads", ProductType::NonConsumable}, "1");
    ASSERT_TRUE(Pump([&] { return !first.purchases.empty(); }));
    store.reset();

    Heard second;
    store = Open(second);  // its question for open purchases is on its way
    ASSERT_TRUE(second.purchases.empty());
    store.reset();  // waits until the answer has come back
    // Runs whatever the answer posted. By now the store is destroyed, so that work has to notice
    // this and leave both the store and the callback alone.
    MainThreadDispatcher::RunPending();
    EXPECT_TRUE(second.purchases.empty());
}

TEST_F(SandboxStoreTest, EveryOtherOutcomeEndsInOneFailureWithItsReason) {
    struct Case {
        const char* outcome;
        bool buy;
        PurchaseFailureReason reason;
    };
    // In the first case the service would approve and only the player refuses, so UserCancelled
    // has to come from the sheet. In the other two the player agrees and the reason comes from the
    // service's outcome.
    const Case cases[] = {
        {"approve", false, PurchaseFailureReason::UserCancelled},
        {"decline", true, PurchaseFailureReason::PaymentDeclined},
        {"fail", true, PurchaseFailureReason::Unknown},
    };
    for (const Case& c : cases) {
        SetOutcome(c.outcome);
        player.buy = c.buy;
        Heard heard;
        auto store = Open(heard);
        store->Purchase({"com.trinkettrove.gold1", ProductType::Consumable}, "1");
        ASSERT_TRUE(Pump([&] { return !heard.failures.empty(); })) << c.outcome;
        // Pump stopped at the first failure. This pause and one more run of the queue give a
        // second report the chance to show up before the count is checked.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        MainThreadDispatcher::RunPending();
        EXPECT_EQ(heard.failures.size(), 1u) << c.outcome;
        EXPECT_EQ(heard.failures[0].reason, c.reason) << c.outcome;
        EXPECT_TRUE(heard.purchases.empty()) << c.outcome;
    }
}

TEST_F(SandboxStoreTest, APendingPaymentIsWaitedForUntilTheStoreDecides) {
    SetOutcome("pending");
    Heard heard;
    auto store = Open(heard);
    store->Purchase({"com.trinkettrove.gold1", ProductType::Consumable}, "1");
    // Waits for either result, so a pending payment wrongly reported as failed shows at once and
    // not after ten seconds.
    ASSERT_TRUE(Pump([&] { return !heard.purchases.empty() || !heard.failures.empty(); }));
    EXPECT_EQ(heard.purchases.size(), 1u);
}

TEST(SandboxStoreOffline, WithoutAnAddressSetUpFailsOnTheNextTurn) {
    MainThreadDispatcher::Clear();
    Player player;
    Heard heard;
    SandboxStore store({"", std::chrono::seconds(1), ""}, player, &MainThreadDispatcher::Post);
    store.Initialize(heard);
    // Initialize must not call back from inside itself. The failure is posted, so the count is
    // still 0 here and becomes 1 when the queue runs.
    EXPECT_EQ(heard.setupFailures, 0);
    MainThreadDispatcher::RunPending();
    EXPECT_EQ(heard.setupFailures, 1);
}

TEST(SandboxStoreOffline, AnUnreachableServiceFailsTheSetUp) {
    MainThreadDispatcher::Clear();
    // Starting an emulator and letting it stop gives a well-formed address where nothing listens
    // any more.
    std::string url;
    {
        EmulatorProcess gone({});  // its port is free again once it stopped
        url = gone.Url();
    }
    Player player;
    Heard heard;
    SandboxStore store({url, std::chrono::seconds(2), ""}, player, &MainThreadDispatcher::Post);
    store.Initialize(heard);
    store.RetrieveProducts({{"com.trinkettrove.gold1", ProductType::Consumable}});
    EXPECT_TRUE(Pump([&] { return heard.setupFailures == 1; }));
    // No fixture clears the queue for this test, so leftover work is dropped here.
    MainThreadDispatcher::Clear();
}

// RuStore over the desktop billing client, the store selling in roubles.
class RuStoreSandboxTest : public ::testing::Test {
protected:
    RuStoreSandboxTest() : emulator({"--store-currency", "RUB"}) { MainThreadDispatcher::Clear(); }
    ~RuStoreSandboxTest() override { MainThreadDispatcher::Clear(); }

    std::unique_ptr<IStore> Open(Heard& heard) {
        // The RuStore module takes ownership of the sandbox client, and the tests see only IStore,
        // as they would with another store.
        auto store = RuStoreModule::Create(std::make_unique<SandboxRuStoreClient>(
            SandboxStore::Options{emulator.Url(), std::chrono::seconds(8), ""}, player,
            &MainThreadDispatcher::Post));
        store->Initialize(heard);
        store->RetrieveProducts({{"com.trinkettrove.gold1", ProductType::Consumable},
                                 {"com.trinkettrove.noads", ProductType::NonConsumable}});
        EXPECT_TRUE(Pump([&] { return !heard.products.empty() || heard.setupFailures > 0; }));
        return store;
    }
    json Purchases() {
        return json::parse(Exchange("GET", emulator.Url() + "/store/v1/emulator/purchases").body);
    }

    EmulatorProcess emulator;
    Player player;
};

TEST_F(RuStoreSandboxTest, SellsInRoublesAndAPaidPurchaseIsSignedAndConfirmedWhenFinished) {
    Heard heard;
    auto store = Open(heard);
    ASSERT_EQ(heard.products.size(), 2u);
    EXPECT_EQ(heard.products[0].metadata.isoCurrencyCode, "RUB");
    // The catalogue follows the emulator's currency: the product that costs 0.99 in dollars is
    // compared with FromUnits(99) here.
    EXPECT_EQ(heard.products[0].metadata.localizedPrice, DecimalPrice::FromUnits(99));
    store->Purchase({"com.trinkettrove.gold1", ProductType::Consumable}, "4242");
    ASSERT_TRUE(Pump([&] { return !heard.purchases.empty() || !heard.failures.empty(); }));
    ASSERT_EQ(heard.purchases.size(), 1u);
    const json receipt = json::parse(heard.purchases[0].first);
    const std::string publicKey =
        json::parse(Exchange("GET", emulator.Url() + "/store/v1/emulator/key").body).at("publicKey");
    const std::string record = receipt.at("json");
    EXPECT_TRUE(PurchaseVerifier(publicKey).Verify(record, receipt.at("signature").get<std::string>()));
    // "4242" was passed to Purchase, yet on this path the signed record carries an empty payload,
    // unlike with SandboxStore. Code that reads the payload from the record cannot count on it
    // here.
    EXPECT_EQ(json::parse(record).at("developerPayload"), "");
    EXPECT_EQ(Purchases().at("purchases")[0].at("state"), "purchased");  // not confirmed yet

    store->FinishTransaction({"com.trinkettrove.gold1", ProductType::Consumable}, heard.purchases[0].second);
    ASSERT_TRUE(Pump([&] { return Purchases().at("purchases")[0].at("state") == "consumed"; }));
}

TEST_F(RuStoreSandboxTest, CancelledAndDeclinedPaymentsFailWithTheirReasons) {
    player.buy = false;
    Heard heard;
    auto store = Open(heard);
    store->Purchase({"com.trinkettrove.gold1", ProductType::Consumable}, "1");
    ASSERT_TRUE(Pump([&] { return !heard.failures.empty(); }));
    EXPECT_EQ(heard.failures[0].reason, PurchaseFailureReason::UserCancelled);
    // Matches part of the message, including the en dash U+2013; a plain hyphen in its place would
    // not be found.
    EXPECT_NE(heard.failures[0].message.find("IS_SANDBOX\u2013\"True\""), std::string::npos);

    player.buy = true;
    ASSERT_TRUE(
        Exchange("POST", emulator.Url() + "/store/v1/emulator/outcome", R"({"outcome": "decline"})").Ok());
    store->Purchase({"com.trinkettrove.gold1", ProductType::Consumable}, "1");
    // The same Heard is still in use, so the declined payment is the second failure, at index 1.
    ASSERT_TRUE(Pump([&] { return heard.failures.size() == 2; }));
    EXPECT_EQ(heard.failures[1].reason, PurchaseFailureReason::PaymentDeclined);
    EXPECT_TRUE(heard.purchases.empty());
}

TEST_F(RuStoreSandboxTest, APaidPurchaseNeverConfirmedIsReportedAgainOnTheNextStart) {
    Heard first;
    auto store = Open(first);
    store->Purchase({"com.trinkettrove.gold1", ProductType::Consumable}, "1");
    ASSERT_TRUE(Pump([&] { return !first.purchases.empty(); }));
    store.reset();  // gone before the game finished it

    Heard second;
    store = Open(second);
    ASSERT_TRUE(Pump([&] { return !second.purchases.empty(); }));
    EXPECT_EQ(second.purchases[0], first.purchases[0]);
    store->FinishTransaction({"com.trinkettrove.gold1", ProductType::Consumable}, second.purchases[0].second);
    ASSERT_TRUE(Pump([&] { return Purchases().at("purchases")[0].at("state") == "consumed"; }));
}

}  // namespace
}  // namespace tt
