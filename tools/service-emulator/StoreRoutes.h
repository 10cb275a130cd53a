#pragma once
// The sandbox store of the emulator: a product catalogue with prices per currency, purchases
// decided by the chosen outcome, each purchase record signed with the store's Ed25519 key, and the
// list of purchases that were paid but not yet consumed or acknowledged. The protocol is written
// down in sdk/store/SandboxStore.h.
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sdk/store/PurchaseSignature.h"

namespace tt::emulator {

struct StoreOptions {
    std::string catalogueFile;     // empty: the catalogue beside this source
    std::string currency = "USD";  // the player's store currency
    std::string outcome = "approve";
    std::string keyFile;  // Base64 of the 32-byte private key; empty: a new key per run
    int pendingMs = 1500;
};

// Reads one store option (--store-...). Returns false when `arg` is not one; sets `error` when
// its value is missing or wrong.
bool ParseStoreOption(const std::string& arg, const std::function<std::optional<std::string>()>& next,
                      StoreOptions& options, std::string& error);
extern const char* const StoreUsage;

class StoreEmulator {
public:
    // Throws std::runtime_error naming the key file when it cannot be used.
    explicit StoreEmulator(StoreOptions options);
    void Install(httplib::Server& server);
    std::string PublicKey() const { return signer_.PublicKeyBase64(); }

private:
    using json = nlohmann::ordered_json;
    struct Purchase {
        std::string token;
        std::string productId;
        std::string record;     // signed JSON text
        std::string signature;  // Base64
        std::string state;      // pending, purchased, declined, consumed, acknowledged
        long long decideAtMs = 0;
    };

    void Products(httplib::Response& res);
    void StartPurchase(const httplib::Request& req, httplib::Response& res);
    void PurchaseState(const httplib::Request& req, httplib::Response& res);
    void OpenPurchases(httplib::Response& res);
    void Finish(const httplib::Request& req, httplib::Response& res, const std::string& finalState);
    void SetOutcome(const httplib::Request& req, httplib::Response& res);
    void AllPurchases(httplib::Response& res);

    std::optional<json> Catalogue(std::string& error) const;
    // Called with the lock held: a pending purchase whose time has come is paid.
    void Decide(Purchase& purchase);
    json Answer(const Purchase& purchase) const;
    void Sign(Purchase& purchase, const std::string& payload);

    StoreOptions options_;
    PurchaseSigner signer_;
    std::mutex mutex_;
    std::vector<Purchase> purchases_;
    int nextOrder_ = 1;
};

}  // namespace tt::emulator
