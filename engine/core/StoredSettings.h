#pragma once
// A small key/value store (texts, whole numbers, fractions) kept in a JSON file, for the device
// settings the game remembers between runs ("fetch_locale_time" and the like). Changes stay in
// memory until Save, which writes the file atomically; the host saves on pause and on quit.
//
// A file that cannot be read is set aside as <file>.bad (nothing is lost) and the store starts
// empty; reading a key with another type than it holds gives the default.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tt {

class StoredSettings {
public:
    explicit StoredSettings(std::filesystem::path file);
    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    // The game's store: "stored-settings.json" in the persistent data folder, opened on first use.
    static StoredSettings& Main();
    // Saves the game's store if it was opened (the host does it when the game goes to the background).
    static void SaveMain();
    // Saves and closes the game's store; the next Main() opens it again (after a data-folder change).
    static void CloseMain();

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetString(std::string_view key, std::string_view value);
    std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const;
    void SetInt(std::string_view key, std::int64_t value);
    // Whole numbers read as fractions too.
    double GetFloat(std::string_view key, double fallback = 0) const;
    void SetFloat(std::string_view key, double value);

    // Writes the file if anything changed; false (and logged) when it could not be written.
    bool Save();
    const std::filesystem::path& File() const { return file_; }

private:
    void Load();

    std::filesystem::path file_;
    std::unique_ptr<nlohmann::json> values_;
    bool dirty_ = false;
};

}  // namespace tt
