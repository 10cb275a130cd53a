/*
 * Plays an ad network over HTTP for testing: it answers ad requests with a made-up ad, no ad or an
 * error, serves creative pictures, and logs requests and impressions. Parse fills the options from
 * the command line, the constructor lists the pictures, and Install ties the routes to a server.
 * The server may run handlers on several threads, so the modes, delay, counter and logs are shared
 * under mutex_; the picture list is fixed after construction and read without it. A request copies
 * its mode under the lock, so a change through the control route affects later requests.
 */
#include "AdNetwork.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace emulator {

namespace {

using json = nlohmann::ordered_json;

const std::array<const char*, 3> kKinds{"rewarded", "interstitial", "banner"};

bool IsKind(const std::string& kind) {
    return std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end();
}

// Shared by the command line and the control route, so both accept the same three modes.
void CheckMode(const std::string& mode) {
    if (mode != "fill" && mode != "nofill" && mode != "fail")
        throw AdOptionError(fmt::format("an ad mode is fill, nofill or fail, not \"{}\"", mode));
}

// House ads of the maker's games; the pictures come from the creatives folder.
const std::array<const char*, 4> kHeadlines{
    "Trinket Trove: every room hides a treasure",
    "New worlds to search every week",
    "Find them all before the clock runs out",
    "Ten themes, hundreds of hidden things",
};

// Revenue per impression in US dollars, by kind: what a sandbox network might pay (whole tenths
// of a thousandth, so the numbers read as they are).
double RevenueOf(const std::string& kind, int serial) {
    // The serial number cycles through four steps, so the amounts vary but can be repeated: serial
    // 6 gives tier 2, and a rewarded ad then earns (120 + 10) / 10000 = 0.013.
    const int tier = serial % 4;
    if (kind == "rewarded") return (120 + 5 * tier) / 10000.0;
    if (kind == "interstitial") return (80 + 5 * tier) / 10000.0;
    return (4 + tier) / 10000.0;
}

}  // namespace

bool AdNetworkOptions::Parse(const std::string& option,
                             const std::function<std::optional<std::string>()>& next) {
    const bool isMode = option == "--ads" || option == "--ads-rewarded" || option == "--ads-interstitial" ||
                        option == "--ads-banner";
    // False tells the caller that this is not an ad option; next has not been called, so no
    // argument is used up.
    if (!isMode && option != "--ads-delay-ms" && option != "--ads-creatives") return false;
    const std::optional<std::string> value = next();
    if (!value) throw AdOptionError("needs a value");
    if (isMode) {
        CheckMode(*value);
        if (option == "--ads") {
            // Overwrites the modes already in the map, so order counts: --ads nofill
            // --ads-rewarded fill leaves rewarded filled, the other order does not.
            for (auto& [kind, mode] : modes) mode = *value;
        } else {
            // Drops the 6 characters of --ads-, so --ads-rewarded becomes the key rewarded.
            modes[option.substr(6)] = *value;
        }
    } else if (option == "--ads-delay-ms") {
        try {
            delayMs = std::stoi(*value);
        } catch (const std::exception&) {
            // Text that is no number joins the negative values, so one message covers both.
            delayMs = -1;
        }
        if (delayMs < 0)
            throw AdOptionError(fmt::format("takes a number of milliseconds, not \"{}\"", *value));
    } else {
        creativesFolder = *value;
    }
    return true;
}

const char* AdNetworkOptions::Usage() {
    return "                        [--ads fill|nofill|fail] [--ads-rewarded|--ads-interstitial|--ads-banner "
           "MODE]\n"
           "                        [--ads-delay-ms N] [--ads-creatives DIR]\n";
}

AdNetwork::AdNetwork(AdNetworkOptions options) : options_(std::move(options)) {
    if (options_.creativesFolder.empty()) return;
    std::error_code error;
    // A folder that cannot be opened gives an empty iteration and sets error, so the emulator
    // reports it and goes on without pictures.
    for (const auto& entry : std::filesystem::directory_iterator(options_.creativesFolder, error)) {
        if (entry.path().extension() == ".png") pictures_.push_back(entry.path().string());
    }
    if (error)
        std::fprintf(stderr, "service-emulator: %s: %s\n", options_.creativesFolder.c_str(),
                     error.message().c_str());
    // Directory order is unspecified; sorting keeps a picture's index the same from run to run for
    // the same folder.
    std::sort(pictures_.begin(), pictures_.end());
}

// The handlers capture this, so the network must outlive the server's use of them.
void AdNetwork::Install(httplib::Server& server) {
    server.Post("/ads/v1/request",
                [this](const httplib::Request& req, httplib::Response& res) { Request(req, res); });
    server.Get(R"(/ads/v1/creative/(\d+))",
               [this](const httplib::Request& req, httplib::Response& res) { Creative(req, res); });
    server.Post("/ads/v1/impression",
                [this](const httplib::Request& req, httplib::Response& res) { Impression(req, res); });
    server.Get("/emulator/ads", [this](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        json modes(options_.modes);
        res.set_content(json{{"requests", requests_},
                             {"impressions", impressions_},
                             {"modes", modes},
                             {"delayMs", options_.delayMs}}
                            .dump(),
                        "application/json");
    });
    server.Post("/emulator/ads",
                [this](const httplib::Request& req, httplib::Response& res) { Control(req, res); });
}

long long AdNetwork::SinceStartMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now() - start_).count();
}

void AdNetwork::Request(const httplib::Request& req, httplib::Response& res) {
    // With exceptions off, bad JSON gives a discarded value, which is not an object, so it ends in
    // the 400 answer like an unknown kind.
    const json body = json::parse(req.body, nullptr, false);
    const std::string kind = body.is_object() && body.contains("kind") && body["kind"].is_string()
                                 ? body["kind"].get<std::string>()
                                 : std::string();
    if (!IsKind(kind)) {
        res.status = 400;
        res.set_content(R"({"error": "kind is rewarded, interstitial or banner"})", "application/json");
        return;
    }
    std::string mode;
    int delayMs = 0;
    int serial = 0;
    {
        // Mode, delay and serial are taken together under the lock, and the request is logged
        // here, whatever its outcome, so atMs does not include the delay. The lock ends before the
        // sleep, or one slow answer would hold up the others.
        std::lock_guard lock(mutex_);
        mode = options_.modes[kind];
        delayMs = options_.delayMs;
        serial = ++served_;
        requests_.push_back(json{{"atMs", SinceStartMs()}, {"kind", kind}, {"result", mode}});
    }
    if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    if (mode == "fail") {
        res.status = 503;
        res.set_content(R"({"error": "the sandbox network is failing on purpose"})", "application/json");
        return;
    }
    if (mode == "nofill") {
        res.set_content(R"({"fill": false})", "application/json");
        return;
    }
    // Both picks wrap around: with three pictures, serial 5 takes headline 1 and picture 2.
    json creative{{"headline", kHeadlines[static_cast<std::size_t>(serial) % kHeadlines.size()]}};
    if (!pictures_.empty())
        creative["image"] =
            fmt::format("/ads/v1/creative/{}", static_cast<std::size_t>(serial) % pictures_.size());
    const bool rewarded = kind == "rewarded";
    res.set_content(json{{"fill", true},
                         {"id", fmt::format("{}-{}", kind, serial)},
                         {"network", "sandbox"},
                         {"format", kind},
                         {"revenue", RevenueOf(kind, serial)},
                         {"currency", "USD"},
                         {"durationMs", kind == "banner" ? 0 : (rewarded ? 5000 : 4000)},
                         {"closableAfterMs", kind == "banner" ? 0 : 2000},
                         {"creative", creative}}
                        .dump(),
                    "application/json");
}

void AdNetwork::Creative(const httplib::Request& req, httplib::Response& res) {
    const std::size_t index = std::stoul(req.matches[1].str());
    if (index >= pictures_.size()) {
        res.status = 404;
        return;
    }
    std::ifstream in(pictures_[index], std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The stream has failed when the picture could not be opened, for example because it was
    // removed after the folder was listed.
    if (!in) {
        res.status = 500;
        return;
    }
    res.set_content(bytes.str(), "image/png");
}

void AdNetwork::Impression(const httplib::Request& req, httplib::Response& res) {
    const json body = json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("id")) {
        res.status = 400;
        return;
    }
    std::lock_guard lock(mutex_);
    // The id is stored as sent, whatever its JSON type, and is not compared with the ids handed
    // out.
    impressions_.push_back(json{{"atMs", SinceStartMs()}, {"id", body["id"]}});
    res.status = 204;
}

void AdNetwork::Control(const httplib::Request& req, httplib::Response& res) {
    const json body = json::parse(req.body, nullptr, false);
    if (!body.is_object()) {
        res.status = 400;
        return;
    }
    std::lock_guard lock(mutex_);
    // Applied whole or not at all.
    AdNetworkOptions changed = options_;
    // Edits go to the copy in the order of the body, so "all": "nofill" followed by "rewarded":
    // "fill" leaves rewarded filled. A wrong type, a wrong mode or an unknown member throws, and
    // options_ keeps its old values.
    try {
        for (const auto& [key, value] : body.items()) {
            if (key == "delayMs") {
                // A negative delay becomes 0 here, where the command line rejects it.
                changed.delayMs = std::max(0, value.get<int>());
            } else if (IsKind(key) || key == "all") {
                CheckMode(value.get<std::string>());
                for (auto& [kind, mode] : changed.modes)
                    if (key == "all" || key == kind) mode = value.get<std::string>();
            } else {
                throw AdOptionError("unknown member " + key);
            }
        }
    } catch (const std::exception& e) {
        res.status = 400;
        res.set_content(json{{"error", e.what()}}.dump(), "application/json");
        return;
    }
    options_ = std::move(changed);
    res.status = 204;
}

}  // namespace emulator
