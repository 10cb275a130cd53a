/*
 * Keeps a JSON object in memory as a key/value store: the constructor reads it from disk, the
 * getters look keys up in it, and the setters change it and raise dirty_. Save writes the file
 * only while dirty_ is set and clears the flag once the write has succeeded. The game's shared
 * instance sits behind MainStore, which Main fills on first use and CloseMain empties again.
 */
#include "engine/core/StoredSettings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace tt {
namespace {

// A null pointer here means the store is not open, which lets SaveMain and CloseMain test for it
// without opening one.
std::unique_ptr<StoredSettings>& MainStore() {
    static std::unique_ptr<StoredSettings> store;
    return store;
}

}  // namespace

StoredSettings::StoredSettings(std::filesystem::path file)
    : file_(std::move(file)), values_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {
    Load();
}

// Defined here because deleting values_ needs the complete nlohmann::json, which the header only
// forward-declares. Changes not yet saved are dropped.
StoredSettings::~StoredSettings() = default;

StoredSettings& StoredSettings::Main() {
    auto& store = MainStore();
    if (!store)
        store = std::make_unique<StoredSettings>(Paths::PersistentDataPath() / "stored-settings.json");
    return *store;
}

void StoredSettings::SaveMain() {
    if (MainStore()) MainStore()->Save();
}

void StoredSettings::CloseMain() {
    auto& store = MainStore();
    if (store) store->Save();
    // References handed out by an earlier Main() dangle from here on, so callers must fetch the
    // store anew.
    store.reset();
}

void StoredSettings::Load() {
    std::error_code ec;
    // With no file yet, the store keeps the empty object made by the constructor and logs nothing.
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json parsed = json_limits::ParseOrDiscard(text.str());
    // Valid JSON such as [1, 2] is turned away too: the setters index values_ by key, which throws
    // on an array.
    if (parsed.is_object()) {
        *values_ = std::move(parsed);
        return;
    }
    const std::filesystem::path aside = file_.string() + ".bad";
    std::filesystem::rename(file_, aside, ec);
    log::Warning("stored settings {}: not a JSON object; kept as {} and starting empty", file_.string(),
                 aside.string());
}

bool StoredSettings::HasKey(std::string_view key) const {
    return values_->contains(key);
}

void StoredSettings::DeleteKey(std::string_view key) {
    const auto it = values_->find(key);
    // An absent key leaves dirty_ alone, so the next Save need not rewrite the file.
    if (it == values_->end()) return;
    values_->erase(it);
    dirty_ = true;
}

void StoredSettings::DeleteAll() {
    if (values_->empty()) return;
    *values_ = nlohmann::json::object();
    dirty_ = true;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = values_->find(key);
    // The type is tested first because get<std::string> throws on a value of another type, such as
    // a number.
    return it != values_->end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    (*values_)[std::string(key)] = std::string(value);
    dirty_ = true;
}

std::int64_t StoredSettings::GetInt(std::string_view key, std::int64_t fallback) const {
    const auto it = values_->find(key);
    // A fraction does not count as an integer: after SetFloat(key, 3.0) this returns the fallback,
    // not 3.
    return it != values_->end() && it->is_number_integer() ? it->get<std::int64_t>() : fallback;
}

void StoredSettings::SetInt(std::string_view key, std::int64_t value) {
    (*values_)[std::string(key)] = value;
    dirty_ = true;
}

double StoredSettings::GetFloat(std::string_view key, double fallback) const {
    const auto it = values_->find(key);
    return it != values_->end() && it->is_number() ? it->get<double>() : fallback;
}

void StoredSettings::SetFloat(std::string_view key, double value) {
    (*values_)[std::string(key)] = value;
    dirty_ = true;
}

bool StoredSettings::Save() {
    if (!dirty_) return true;
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    const std::string error = WriteFileAtomically(file_, values_->dump(2) + "\n");
    if (!error.empty()) {
        log::Error("stored settings not saved: {}", error);
        return false;
    }
    // Reached only after a successful write, so a failed save stays dirty and the next Save tries
    // again.
    dirty_ = false;
    return true;
}

}  // namespace tt
