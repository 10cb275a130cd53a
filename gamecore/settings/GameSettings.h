#pragma once
// The game's settings: save keys, service endpoints, log level. The defaults ship in
// assets/settings/default.json; a file given with --settings overrides them member by member
// (only the members it names). A file that does not parse, or a member of the wrong type or form,
// fails with SettingsError naming the file and the field.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tt {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Key texts and the initialisation vector of the save files. Each save file is read with the key
// it was written with, so the key is chosen by the file's prefix.
struct SaveSettings {
    std::string menuKey;    // "mn" file
    std::string playerKey;  // "pl" file
    std::string iv;         // 16 hex digits = 8 bytes

    // "mn" -> menuKey, "pl" -> playerKey; any other prefix throws SettingsError.
    const std::string& KeyForPrefix(std::string_view prefix) const;
    std::array<std::uint8_t, 8> IvBytes() const;
};

// An online service; without a url it is off and the game runs offline.
struct ServiceSettings {
    std::string url;
    bool Enabled() const { return !url.empty(); }
};

struct TimeServiceSettings : ServiceSettings {
    std::string secret;  // the access text sent with every request; never logged
    std::int64_t timeoutMs = 10000;
};

// The sandbox store service (the desktop store billing).
struct StoreServiceSettings : ServiceSettings {
    std::string publicKey;  // Base64 of the Ed25519 key that signs purchases; empty: nothing is granted
    std::string rustoreCurrencyCode = "RUB";  // store prices in this currency move billing to RuStore
    std::int64_t timeoutMs = 8000;
};

struct AnalyticsServiceSettings : ServiceSettings {
    std::string secret;  // the measurement service's api secret, when it needs one; never logged
};

struct ServicesSettings {
    ServiceSettings remoteConfig;
    ServiceSettings database;
    TimeServiceSettings time;
    StoreServiceSettings store;
    AnalyticsServiceSettings analytics;
    // Where crash reports go: http(s)://KEY@host[:port]/PROJECT (the key is the public one).
    ServiceSettings crash;
    ServiceSettings ads;  // the sandbox ad network
};

struct GameSettings {
    SaveSettings saves;
    ServicesSettings services;
    std::string logLevel = "info";  // "info", "warning" or "error"

    // settings/default.json in the assets folder.
    static std::filesystem::path DefaultPath();
    // The defaults, then the override file when one is given.
    static GameSettings Load(const std::optional<std::filesystem::path>& overrides = std::nullopt,
                             const std::filesystem::path& defaults = DefaultPath());

    // Applies the members the file names; members it does not know are logged as warnings.
    void Overlay(const std::filesystem::path& file);
    // Same for JSON text; `source` names it in errors.
    void OverlayText(std::string_view jsonText, const std::string& source);
};

}  // namespace tt
