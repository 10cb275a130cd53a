/*
 * Sells products through an HTTP store service that speaks JSON. Initialize creates the HTTP
 * client, RetrieveProducts fills the catalogue and reports it, and then the purchases still open
 * at the service are delivered like new ones. A purchase goes from the catalogue to the sheet,
 * then to the service, and the answer, sometimes after one further wait, becomes a success or a
 * failure on the callback. Initialize has to come first, because it sets the callback and the
 * client that the other steps use.
 */
#include "sdk/store/SandboxStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/Log.h"

namespace tt {

namespace {

using json = nlohmann::json;

// Parses without exceptions: text that is not JSON gives a discarded value, and that, like an
// array or a number, becomes an empty object. Callers can then look fields up without checking the
// parse.
json ParseObject(const std::string& text) {
    json value = json::parse(text, nullptr, false);
    return value.is_object() ? value : json::object();
}

// A missing field and one of another type look the same, an empty string. A price sent as the
// number 4.99 instead of the text "4.99" therefore counts as absent.
std::string Text(const json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The response's own error text comes first; otherwise the status is used, with the service's
// message when the body has one: status 503 and message "busy" give "HTTP 503: busy".
std::string Describe(const HttpResponse& response) {
    if (!response.error.empty()) return response.error;
    const std::string message = Text(ParseObject(response.body), "message");
    return message.empty() ? "HTTP " + std::to_string(response.status)
                           : "HTTP " + std::to_string(response.status) + ": " + message;
}

}  // namespace

SandboxStore::SandboxStore(Options options, IPurchaseSheet& sheet, HttpClient::Poster poster)
    : options_(std::move(options)), sheet_(sheet), poster_(std::move(poster)) {}

SandboxStore::~SandboxStore() {
    // Long enough for a good connection, short enough not to hold the quit.
    if (http_) http_->WaitIdle(std::chrono::milliseconds(1500));
}

// The record goes in as a string, not as nested JSON, so parsing the receipt gives back exactly
// the signed text. The record {"a":1} is written as "{\"a\":1}".
std::string SandboxStore::MakeReceipt(const std::string& record, const std::string& signature) {
    return json{{"json", record}, {"signature", signature}}.dump();
}

void SandboxStore::Get(const std::string& path, HttpClient::Callback onDone) {
    HttpRequest request;
    request.url = options_.url + path;
    request.timeout = options_.timeout;
    request.caFile = options_.caFile;
    http_->Send(std::move(request), answers_.Guard(std::move(onDone)));
}

void SandboxStore::Post(const std::string& path, std::string body, HttpClient::Callback onDone) {
    HttpRequest request;
    request.method = "POST";
    request.url = options_.url + path;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = std::move(body);
    request.timeout = options_.timeout;
    request.caFile = options_.caFile;
    http_->Send(std::move(request), answers_.Guard(std::move(onDone)));
}

// With no url the client is never created, and a null http_ is what makes the later calls stop
// early. Trailing slashes are cut because the request paths begin with one: a base ending in "/"
// would otherwise give "//store/v1/products".
void SandboxStore::Initialize(IStoreCallback& callback) {
    callback_ = &callback;
    if (options_.url.empty()) {
        // Answered on the main thread's next turn, as a store's answers always come.
        poster_(answers_.Guard([this] {
            callback_->OnSetupFailed(InitializationFailureReason::PurchasingUnavailable,
                                     "no store service is configured");
        }));
        return;
    }
    while (!options_.url.empty() && options_.url.back() == '/') options_.url.pop_back();
    http_ = std::make_unique<HttpClient>(poster_, 1);
}

void SandboxStore::RetrieveProducts(const std::vector<ProductDefinition>& products) {
    if (!http_) return;
    // The list is captured by value, since the caller's vector may be gone when the service
    // answers.
    Get("/store/v1/products", [this, products](HttpResponse response) {
        if (!response.Ok()) {
            log::Warning("Store Sandbox: the product list failed ({})", Describe(response));
            callback_->OnSetupFailed(InitializationFailureReason::PurchasingUnavailable, Describe(response));
            return;
        }
        const json body = ParseObject(response.body);
        // On a const json, operator[] requires the key to exist, so contains has to be tested
        // first.
        const json list =
            body.contains("products") && body["products"].is_array() ? body["products"] : json::array();
        const std::string currency = Text(body, "currency");
        // Cleared so that a repeated retrieval replaces the old list instead of adding to it.
        catalogue_.clear();
        for (const json& item : list) {
            if (!item.is_object()) continue;
            const std::string id = Text(item, "productId");
            const auto price = DecimalPrice::Parse(Text(item, "price"));
            const bool wanted = std::any_of(products.begin(), products.end(),
                                            [&](const ProductDefinition& d) { return d.id == id; });
            // An item is kept only with an id the game asked for and a price that parses; a bad
            // entry is skipped without losing the rest.
            if (id.empty() || !price || !wanted) continue;
            catalogue_.push_back({id,
                                  {Text(item, "priceText"), Text(item, "title"), Text(item, "description"),
                                   currency, *price}});
        }
        if (catalogue_.empty()) {
            callback_->OnSetupFailed(InitializationFailureReason::NoProductsAvailable,
                                     "the store sells none of the game's products");
            return;
        }
        log::Info("Store Sandbox: {} product(s) in {}", catalogue_.size(), currency);
        // Products go out before the open purchases are requested, so the callback has the
        // descriptions by the time such a purchase arrives.
        callback_->OnProductsRetrieved(catalogue_);
        DeliverUnfinished();
    });
}

// Purchases paid for but never finished (the game stopped before it kept the goods) come again.
void SandboxStore::DeliverUnfinished() {
    Get("/store/v1/purchases", [this](HttpResponse response) {
        DeliverOpen(response);
        // Kept outside DeliverOpen, whose early returns would otherwise skip the hook and leave a
        // GetPurchases answer in SandboxRuStoreClient waiting.
        if (onOpenPurchasesListed) onOpenPurchasesListed();
    });
}

void SandboxStore::DeliverOpen(const HttpResponse& response) {
    if (!response.Ok()) {
        log::Warning("Store Sandbox: the list of open purchases failed ({})", Describe(response));
        return;
    }
    const json body = ParseObject(response.body);
    if (!body.contains("purchases") || !body["purchases"].is_array()) return;
    for (const json& purchase : body["purchases"]) {
        if (!purchase.is_object()) continue;
        const std::string record = Text(purchase, "record");
        const json fields = ParseObject(record);
        const std::string productId = Text(fields, "productId");
        const std::string token = Text(fields, "purchaseToken");
        // Finishing is addressed by the token and the callback is told the product id, so an entry
        // lacking either is passed over.
        if (productId.empty() || token.empty()) continue;
        log::Info("Store Sandbox: purchase {} of {} was not finished; delivering it again", token, productId);
        callback_->OnPurchaseSucceeded(productId, MakeReceipt(record, Text(purchase, "signature")), token);
    }
}

void SandboxStore::Purchase(const ProductDefinition& product, const std::string& developerPayload) {
    const auto it = std::find_if(catalogue_.begin(), catalogue_.end(),
                                 [&](const RetrievedProduct& p) { return p.id == product.id; });
    // This refusal reaches the callback before Purchase returns, unlike an answer from the
    // service.
    if (!http_ || it == catalogue_.end()) {
        callback_->OnPurchaseFailed(
            {product.id, PurchaseFailureReason::ProductUnavailable, "not sold by the store"});
        return;
    }
    const IPurchaseSheet::Content content{it->metadata.localizedTitle, it->metadata.localizedDescription,
                                          it->metadata.localizedPriceString};
    sheet_.Ask(content, answers_.Guard([this, product, developerPayload](bool buy) {
        if (!buy) {
            callback_->OnPurchaseFailed(
                {product.id, PurchaseFailureReason::UserCancelled, "cancelled by the player"});
            return;
        }
        SendPurchase(product, developerPayload);
    }));
}

void SandboxStore::SendPurchase(const ProductDefinition& product, const std::string& payload) {
    const std::string body = json{{"productId", product.id}, {"payload", payload}}.dump();
    Post("/store/v1/purchases", body,
         [this, id = product.id](HttpResponse response) { HandlePurchaseAnswer(id, response, false); });
}

void SandboxStore::HandlePurchaseAnswer(const std::string& productId, const HttpResponse& response,
                                        bool isPollAnswer) {
    const json body = ParseObject(response.body);
    const std::string state = Text(body, "state");
    // 402 has its own branch ahead of the general check, so that a refused payment is reported as
    // PaymentDeclined rather than Unknown.
    if (response.error.empty() && response.status == 402) {
        callback_->OnPurchaseFailed({productId, PurchaseFailureReason::PaymentDeclined, Describe(response)});
        return;
    }
    if (!response.Ok()) {
        callback_->OnPurchaseFailed({productId, PurchaseFailureReason::Unknown, Describe(response)});
        return;
    }
    if (state == "purchased" && body.contains("purchase") && body["purchase"].is_object()) {
        const std::string record = Text(body["purchase"], "record");
        // The token is inside the signed record, so the record text has to be parsed as well; the
        // receipt still carries the text as it came.
        const std::string token = Text(ParseObject(record), "purchaseToken");
        callback_->OnPurchaseSucceeded(productId, MakeReceipt(record, Text(body["purchase"], "signature")),
                                       token);
        return;
    }
    // isPollAnswer limits this to one round: the wait's answer comes back here with true, so a
    // second "pending" falls through to ExistingPurchasePending at the end.
    if (state == "pending" && !isPollAnswer) {
        // The payment is waiting for a decision: one long wait for it; if it still has none the
        // purchase arrives with the open purchases of a later start.
        const std::string token = Text(body, "token");
        Get("/store/v1/purchases/" + token + "?wait=1",
            [this, productId](HttpResponse answer) { HandlePurchaseAnswer(productId, answer, true); });
        return;
    }
    if (state == "declined") {
        callback_->OnPurchaseFailed(
            {productId, PurchaseFailureReason::PaymentDeclined, "declined by the store"});
        return;
    }
    callback_->OnPurchaseFailed(
        {productId,
         state == "pending" ? PurchaseFailureReason::ExistingPurchasePending : PurchaseFailureReason::Unknown,
         "the store answered \"" + state + "\""});
}

void SandboxStore::FinishTransaction(const ProductDefinition& product, const std::string& transactionId) {
    if (!http_ || transactionId.empty()) return;
    const char* verb = product.type == ProductType::Consumable ? "consume" : "acknowledge";
    // The handler captures no this and only logs, so the callback hears nothing of a failed
    // finish. verb points to a string literal and stays valid until the answer comes.
    Post("/store/v1/purchases/" + transactionId + "/" + verb, "{}",
         [token = transactionId, verb](HttpResponse response) {
             if (response.Ok()) {
                 log::Info("Store Sandbox: purchase {} finished ({})", token, verb);
             } else {
                 // Left open at the store: it comes again on the next start and is recognised then.
                 log::Warning("Store Sandbox: finishing purchase {} failed ({})", token, Describe(response));
             }
         });
}

}  // namespace tt
