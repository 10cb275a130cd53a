#pragma once
// The sandbox ad network of the emulator: answers the game's ad requests with a fill, no fill or a
// failure (each chosen per ad kind by the options, or at run time through /emulator/ads), after an
// optional delay, with creatives made from the pictures of a folder, and keeps a log of every
// request and impression.
//   POST /ads/v1/request      {"kind": "rewarded"|"interstitial"|"banner", ...}
//                             -> {"fill": true, "id", "network", "format", "revenue", "currency",
//                                 "durationMs", "closableAfterMs", "creative": {"image", "headline"}}
//                             or {"fill": false}; 503 for a failure
//   GET  /ads/v1/creative/<n> the creative's picture (PNG)
//   POST /ads/v1/impression   {"id"} -> 204
//   GET  /emulator/ads        {"requests": [...], "impressions": [...], "modes": {...}}
//   POST /emulator/ads        {"rewarded": "nofill", "delayMs": 0, ...} changes the modes
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace emulator {

struct AdOptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct AdNetworkOptions {
    // Per kind: "fill", "nofill" or "fail".
    std::map<std::string, std::string> modes{
        {"rewarded", "fill"}, {"interstitial", "fill"}, {"banner", "fill"}};
    int delayMs = 0;
    std::string creativesFolder;  // PNG pictures; none: creatives without a picture

    // Takes "--ads MODE" (every kind), "--ads-rewarded MODE", "--ads-interstitial MODE",
    // "--ads-banner MODE", "--ads-delay-ms N", "--ads-creatives DIR". `next` gives the option's
    // value. Returns false when the option is not one of these; throws AdOptionError for a bad value.
    bool Parse(const std::string& option, const std::function<std::optional<std::string>()>& next);
    static const char* Usage();
};

class AdNetwork {
public:
    explicit AdNetwork(AdNetworkOptions options);

    void Install(httplib::Server& server);

private:
    void Request(const httplib::Request& req, httplib::Response& res);
    void Creative(const httplib::Request& req, httplib::Response& res);
    void Impression(const httplib::Request& req, httplib::Response& res);
    void Control(const httplib::Request& req, httplib::Response& res);
    long long SinceStartMs() const;

    std::mutex mutex_;
    AdNetworkOptions options_;
    std::vector<std::string> pictures_;
    nlohmann::ordered_json requests_ = nlohmann::ordered_json::array();
    nlohmann::ordered_json impressions_ = nlohmann::ordered_json::array();
    int served_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace emulator
