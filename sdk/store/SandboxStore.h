#pragma once
// The desktop store: a sandbox store service reached over HTTP (tools/service-emulator serves it)
// and the store's own purchase sheet shown over the game. Protocol (JSON bodies):
//   GET  /store/v1/products               {"currency", "products": [{"productId", "type", "title",
//                                          "description", "price": "4.99", "priceText"}]}
//   POST /store/v1/purchases              {"productId", "payload"} ->
//                                          200 {"state": "purchased", "purchase": {"record", "signature"}}
//                                          200 {"state": "pending", "token"}   402 {"state": "declined"}
//   GET  /store/v1/purchases/<token>?wait=1  the same answer once a pending purchase is decided
//   GET  /store/v1/purchases              {"purchases": [{"record", "signature"}]}: paid, not finished
//   POST /store/v1/purchases/<token>/consume | /acknowledge
// "record" is the purchase as JSON text ({"orderId", "productId", "purchaseToken", "purchaseTime",
// "purchaseState": 0, "developerPayload", ...}) and "signature" the store's Ed25519 signature of
// exactly those bytes. The receipt handed on is {"json": record, "signature": signature}.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/net/HttpClient.h"
#include "sdk/store/IStore.h"

namespace tt {

// The store's purchase dialog: what is bought and for how much, Buy or Cancel.
class IPurchaseSheet {
public:
    struct Content {
        std::string title;
        std::string description;
        std::string priceText;
    };
    virtual ~IPurchaseSheet() = default;
    // onAnswer(true) for Buy, (false) for Cancel; called once.
    virtual void Ask(const Content& content, std::function<void(bool buy)> onAnswer) = 0;
};

class SandboxStore final : public IStore {
public:
    struct Options {
        std::string url;  // the service's base address; empty: no store (set-up fails)
        std::chrono::milliseconds timeout{8000};
        std::string caFile;
    };

    // The sheet must outlive the store.
    SandboxStore(Options options, IPurchaseSheet& sheet, HttpClient::Poster poster);
    // Gives the exchanges on their way a moment to finish, so a purchase finished just before the
    // quit reaches the store instead of being delivered again at the next start.
    ~SandboxStore() override;

    std::string Name() const override { return "Sandbox"; }
    void Initialize(IStoreCallback& callback) override;
    void RetrieveProducts(const std::vector<ProductDefinition>& products) override;
    void Purchase(const ProductDefinition& product, const std::string& developerPayload) override;
    void FinishTransaction(const ProductDefinition& product, const std::string& transactionId) override;

    // Runs once the purchases left open at the store have been delivered (after the products),
    // also when there were none or the list failed.
    std::function<void()> onOpenPurchasesListed;

    // The signed purchase's receipt as the purchasing layer hands it on.
    static std::string MakeReceipt(const std::string& record, const std::string& signature);

private:
    void Get(const std::string& path, HttpClient::Callback onDone);
    void Post(const std::string& path, std::string body, HttpClient::Callback onDone);
    void DeliverUnfinished();
    void DeliverOpen(const HttpResponse& response);
    void SendPurchase(const ProductDefinition& product, const std::string& payload);
    void HandlePurchaseAnswer(const std::string& productId, const HttpResponse& response, bool isPollAnswer);

    Options options_;
    IPurchaseSheet& sheet_;
    HttpClient::Poster poster_;
    IStoreCallback* callback_ = nullptr;
    std::vector<RetrievedProduct> catalogue_;
    std::unique_ptr<HttpClient> http_;
    // Answers (the service's, the sheet's) that come once the store is gone are dropped: billing
    // may move to another store while an exchange of this one is on its way.
    ConnectionSet answers_;
};

}  // namespace tt
