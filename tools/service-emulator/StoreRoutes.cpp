/*
 * Plays an in-app store over HTTP: it lists products from a catalogue file, starts purchases whose
 * fate follows the chosen outcome, and lets the client poll, consume or acknowledge them.
 * StartPurchase signs and stores a purchase, which then goes from pending to purchased and on to
 * consumed or acknowledged, or stays declined. No timer drives this; the methods that look up
 * stored purchases call Decide first. One mutex guards the purchase list, the order counter and
 * the current outcome, while the other options stay fixed after construction.
 */
#include "tools/service-emulator/StoreRoutes.h"

#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace tt::emulator {

namespace {

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Send(httplib::Response& res, int status, const nlohmann::ordered_json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json; charset=utf-8");
}

// Shared by the command line and SetOutcome. StartPurchase relies on it, because there any outcome
// it does not name ends as a paid purchase.
bool IsOutcome(const std::string& outcome) {
    return outcome == "approve" || outcome == "decline" || outcome == "pending" || outcome == "fail";
}

// Without a key file each run signs with a fresh key, so a client has to fetch the public key
// again after a restart.
PurchaseSigner LoadSigner(const std::string& keyFile) {
    if (keyFile.empty()) return PurchaseSigner::Generate();
    std::ifstream in(keyFile);
    std::string text;
    // Reads one whitespace-delimited word, so a newline after the key does no harm. A file that is
    // absent and one with nothing but blanks fail here alike.
    if (!(in >> text)) throw std::runtime_error(keyFile + ": cannot be read");
    const auto bytes = DecodeBase64Text(text);
    // The length must be checked before the copy below, which writes as many bytes as were decoded
    // into a fixed-size key.
    if (!bytes || bytes->size() != 32)
        throw std::runtime_error(keyFile + ": not the Base64 of a 32-byte key");
    Ed25519Key key{};
    std::copy(bytes->begin(), bytes->end(), key.begin());
    return PurchaseSigner(key);
}

}  // namespace

const char* const StoreUsage =
    "  store: [--store-catalogue FILE] [--store-currency USD] [--store-outcome "
    "approve|decline|pending|fail]\n"
    "         [--store-key FILE] [--store-pending-ms N]\n";

// Claims whatever starts with --store-, even an unknown name, so a true result means "handled" and
// the caller must still look at error. The prefix is tested before next() is called, because
// next() uses up an argument that may belong to another parser.
bool ParseStoreOption(const std::string& arg, const std::function<std::optional<std::string>()>& next,
                      StoreOptions& options, std::string& error) {
    if (arg.rfind("--store-", 0) != 0) return false;
    const std::optional<std::string> value = next();
    if (!value) {
        error = arg + " needs a value";
        return true;
    }
    if (arg == "--store-catalogue") {
        options.catalogueFile = *value;
    } else if (arg == "--store-currency") {
        options.currency = *value;
    } else if (arg == "--store-outcome") {
        if (!IsOutcome(*value)) error = "--store-outcome is approve, decline, pending or fail, not " + *value;
        options.outcome = *value;
    } else if (arg == "--store-key") {
        options.keyFile = *value;
    } else if (arg == "--store-pending-ms") {
        try {
            options.pendingMs = std::stoi(*value);
        } catch (const std::exception&) {
            error = "--store-pending-ms takes a number, not " + *value;
        }
    } else {
        error = "unknown option " + arg;
    }
    return true;
}

// signer_ is built from options_.keyFile, not from the parameter, which has been moved from by
// then. This works because options_ is declared before signer_ in the class.
StoreEmulator::StoreEmulator(StoreOptions options)
    : options_(std::move(options)), signer_(LoadSigner(options_.keyFile)) {}

// The handlers capture this, so the object must outlive the serving. A pattern has to match the
// whole path, so the single-purchase route does not swallow the longer consume and acknowledge
// paths.
void StoreEmulator::Install(httplib::Server& server) {
    server.Get("/store/v1/products",
               [this](const httplib::Request&, httplib::Response& res) { Products(res); });
    server.Post("/store/v1/purchases",
                [this](const httplib::Request& req, httplib::Response& res) { StartPurchase(req, res); });
    server.Get("/store/v1/purchases",
               [this](const httplib::Request&, httplib::Response& res) { OpenPurchases(res); });
    server.Get(R"(/store/v1/purchases/([A-Za-z0-9_-]+))",
               [this](const httplib::Request& req, httplib::Response& res) { PurchaseState(req, res); });
    server.Post(
        R"(/store/v1/purchases/([A-Za-z0-9_-]+)/consume)",
        [this](const httplib::Request& req, httplib::Response& res) { Finish(req, res, "consumed"); });
    server.Post(
        R"(/store/v1/purchases/([A-Za-z0-9_-]+)/acknowledge)",
        [this](const httplib::Request& req, httplib::Response& res) { Finish(req, res, "acknowledged"); });
    server.Get("/store/v1/emulator/key", [this](const httplib::Request&, httplib::Response& res) {
        Send(res, 200, json{{"publicKey", PublicKey()}});
    });
    server.Post("/store/v1/emulator/outcome",
                [this](const httplib::Request& req, httplib::Response& res) { SetOutcome(req, res); });
    server.Get("/store/v1/emulator/purchases",
               [this](const httplib::Request&, httplib::Response& res) { AllPurchases(res); });
}

// Reads the file anew on each call, so edits show up without a restart. It touches no state that
// changes later and therefore needs no lock.
std::optional<StoreEmulator::json> StoreEmulator::Catalogue(std::string& error) const {
    const std::string path =
        options_.catalogueFile.empty() ? std::string(TT_STORE_CATALOGUE) : options_.catalogueFile;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Parsing without exceptions yields a discarded value for bad JSON. That is not an object, so
    // broken syntax and a wrong shape share the error below.
    json value = json::parse(text.str(), nullptr, false);
    if (!value.is_object() || !value.contains("products") || !value["products"].is_array()) {
        error = path + ": expected {\"products\": [...]}";
        return std::nullopt;
    }
    return value;
}

void StoreEmulator::Products(httplib::Response& res) {
    std::string error;
    const auto catalogue = Catalogue(error);
    if (!catalogue) return Send(res, 500, json{{"message", error}});
    json products = json::array();
    for (const json& item : (*catalogue)["products"]) {
        // A product without a price in the player's currency is left out of the list instead of
        // failing the whole answer.
        if (!item.is_object() || !item.contains("prices") || !item["prices"].contains(options_.currency))
            continue;
        const std::string price = item["prices"][options_.currency].get<std::string>();
        // Falls back to the currency code when the item has no symbol for it: a price of 0.99
        // reads "0.99 USD", or "0.99 $" if the symbols map USD to $.
        const std::string symbol =
            item.value("symbols", json::object()).value(options_.currency, options_.currency);
        products.push_back(json{{"productId", item.value("productId", "")},
                                {"type", item.value("type", 0)},
                                {"title", item.value("title", "")},
                                {"description", item.value("description", "")},
                                {"price", price},
                                {"priceText", price + " " + symbol}});
    }
    Send(res, 200, json{{"currency", options_.currency}, {"products", products}});
}

// Needs the lock, since it advances nextOrder_. Order ids are padded to four digits, so the first
// is SBX.0001.
void StoreEmulator::Sign(Purchase& purchase, const std::string& payload) {
    const json record{{"orderId", fmt::format("SBX.{:04}", nextOrder_++)},
                      {"packageName", "com.trinkettrove"},
                      {"productId", purchase.productId},
                      {"purchaseTime", NowMs()},
                      {"purchaseState", 0},
                      {"purchaseToken", purchase.token},
                      {"developerPayload", payload},
                      {"quantity", 1}};
    // The signature covers these exact bytes. The text is kept and sent as it is, because writing
    // the JSON again with other spacing or key order would break verification.
    purchase.record = record.dump();
    purchase.signature = signer_.Sign(purchase.record);
}

// With pendingMs at 1500, a purchase started at 10000 still reads as pending at 11499 and turns
// purchased on the first look at or after 11500.
void StoreEmulator::Decide(Purchase& purchase) {
    if (purchase.state == "pending" && NowMs() >= purchase.decideAtMs) purchase.state = "purchased";
}

// The signed record exists from the start, but a pending or declined answer withholds it, so the
// client gets no proof of payment too early. Consumed and acknowledged purchases still carry it.
StoreEmulator::json StoreEmulator::Answer(const Purchase& purchase) const {
    if (purchase.state == "pending") return json{{"state", "pending"}, {"token", purchase.token}};
    if (purchase.state == "declined")
        return json{{"state", "declined"}, {"message", "the payment was declined"}};
    return json{{"state", purchase.state},
                {"purchase", {{"record", purchase.record}, {"signature", purchase.signature}}}};
}

// The request and the product are checked before the outcome, so an unknown product gives 404 even
// while the store plays unreachable. The catalogue is read before locking to keep file access out
// of the critical section.
void StoreEmulator::StartPurchase(const httplib::Request& req, httplib::Response& res) {
    const json body = json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("productId") || !body["productId"].is_string())
        return Send(res, 400, json{{"message", "a purchase is {\"productId\", \"payload\"}"}});
    std::string error;
    const auto catalogue = Catalogue(error);
    if (!catalogue) return Send(res, 500, json{{"message", error}});
    const std::string productId = body["productId"].get<std::string>();
    bool sold = false;
    for (const json& item : (*catalogue)["products"]) sold = sold || item.value("productId", "") == productId;
    if (!sold) return Send(res, 404, json{{"message", "no product " + productId}});

    std::lock_guard lock(mutex_);
    // Returns before a token or an order number is made, so a simulated outage leaves no trace in
    // the purchase list.
    if (options_.outcome == "fail") return Send(res, 503, json{{"message", "the store is unreachable"}});
    // One generator serves all requests; the lock held here also keeps threads from advancing it
    // at the same time.
    static std::mt19937_64 random{std::random_device{}()};
    Purchase purchase;
    // Hex digits and a dash fit the token pattern of the routes in Install; another alphabet could
    // make a purchase unreachable.
    purchase.token = fmt::format("sbx-{:016x}", random());
    purchase.productId = productId;
    Sign(purchase, body.value("payload", ""));
    purchase.state = options_.outcome == "decline"   ? "declined"
                     : options_.outcome == "pending" ? "pending"
                                                     : "purchased";
    // Set for every outcome, but Decide looks at it only while the state is pending.
    purchase.decideAtMs = NowMs() + options_.pendingMs;
    purchases_.push_back(purchase);
    std::fprintf(stderr, "store: purchase %s of %s is %s\n", purchase.token.c_str(), productId.c_str(),
                 purchase.state.c_str());
    Send(res, purchase.state == "declined" ? 402 : 200, Answer(purchase));
}

// With a wait parameter this is a long poll: it holds the request until the purchase leaves
// pending or about 5 seconds pass. A 1500 ms purchase is answered soon after it is decided; one of
// 8000 ms comes back still pending, and the client has to ask again.
void StoreEmulator::PurchaseState(const httplib::Request& req, httplib::Response& res) {
    const std::string token = req.matches[1].str();
    const bool wait = req.has_param("wait");
    const long long giveUpAt = NowMs() + 5000;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            auto it = std::find_if(purchases_.begin(), purchases_.end(),
                                   [&](const Purchase& p) { return p.token == token; });
            if (it == purchases_.end()) return Send(res, 404, json{{"message", "no purchase " + token}});
            Decide(*it);
            if (it->state != "pending" || !wait || NowMs() >= giveUpAt) return Send(res, 200, Answer(*it));
        }
        // Sleeps outside the inner block, so the lock is free between looks and other requests can
        // go on. The search is repeated each round because purchases_ may have grown and moved its
        // elements meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Lists what a client still has to deliver, for example after a crash between payment and
// consumption. Finish takes a purchase off this list by changing its state.
void StoreEmulator::OpenPurchases(httplib::Response& res) {
    std::lock_guard lock(mutex_);
    json list = json::array();
    for (Purchase& purchase : purchases_) {
        Decide(purchase);
        if (purchase.state == "purchased")
            list.push_back(json{{"record", purchase.record}, {"signature", purchase.signature}});
    }
    Send(res, 200, json{{"purchases", list}});
}

void StoreEmulator::Finish(const httplib::Request& req, httplib::Response& res,
                           const std::string& finalState) {
    const std::string token = req.matches[1].str();
    std::lock_guard lock(mutex_);
    auto it = std::find_if(purchases_.begin(), purchases_.end(),
                           [&](const Purchase& p) { return p.token == token; });
    if (it == purchases_.end()) return Send(res, 404, json{{"message", "no purchase " + token}});
    // Settles a due purchase first, so one whose delay has just run out can be finished without a
    // poll in between.
    Decide(*it);
    // Only a purchased item can be finished, and only once: a second consume finds the state
    // consumed and gets 409, as do pending and declined purchases.
    if (it->state != "purchased")
        return Send(res, 409, json{{"message", "purchase " + token + " is " + it->state}});
    it->state = finalState;
    std::fprintf(stderr, "store: purchase %s %s\n", token.c_str(), finalState.c_str());
    Send(res, 200, json{{"state", finalState}});
}

void StoreEmulator::SetOutcome(const httplib::Request& req, httplib::Response& res) {
    const json body = json::parse(req.body, nullptr, false);
    const std::string outcome = body.is_object() ? body.value("outcome", "") : "";
    if (!IsOutcome(outcome))
        return Send(res, 400, json{{"message", "outcome: approve, decline, pending or fail"}});
    std::lock_guard lock(mutex_);
    // Applies to purchases started from now on; stored ones keep their state, and a pending one
    // still gets paid when its time comes.
    options_.outcome = outcome;
    Send(res, 200, json{{"outcome", outcome}});
}

// Unlike OpenPurchases, this shows declined and finished purchases too, so a test can check how
// each one ended.
void StoreEmulator::AllPurchases(httplib::Response& res) {
    std::lock_guard lock(mutex_);
    json list = json::array();
    for (Purchase& purchase : purchases_) {
        Decide(purchase);
        list.push_back(
            json{{"token", purchase.token}, {"productId", purchase.productId}, {"state", purchase.state}});
    }
    Send(res, 200, json{{"purchases", list}});
}

}  // namespace tt::emulator
