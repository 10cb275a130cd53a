#pragma once
// Texts by key in the current language. The table ships with the game (assets/texts/); a newer one
// may be downloaded from the database path "localization" at start-up and is cached on the device
// ("cache.locale" in the data folder). The language is chosen once (the saved choice, else the
// device language when the table has it, else English) and can be switched at any time.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "gamecore/localization/DataLocaleJson.h"
#include "gamecore/model/impl/ISaveable.h"

namespace tt {

class LocaleComponent;
class RealtimeDatabase;

// What the download needs of the device: the data folder, the stored settings and the clock.
struct LocaleServices {
    std::filesystem::path persistentDataPath;
    std::function<std::string(const std::string& key)> readSetting;  // empty text when absent
    std::function<void(const std::string& key, const std::string& value)> writeSetting;
    std::function<std::int64_t()> nowSeconds;  // UTC seconds since 1970
    RealtimeDatabase* database = nullptr;      // none: the service is off
};

class LocaleData final : public ISaveable {
public:
    static constexpr const char* DefaultLangKey = "EN";
    static constexpr const char* LanguageSaveKey = "lang";
    static constexpr const char* LordLangKeySave = "lord_lang_key";
    static constexpr const char* CacheFileName = "cache.locale";
    static constexpr const char* FetchTimeSetting = "fetch_locale_time";
    static constexpr const char* DatabasePath = "localization";

    // The packaged asset: assets/texts/locale_data.json and the table it names.
    static std::filesystem::path SavePath();
    // The packaged instance, loaded on the first call (throws DataError when the files are broken).
    static LocaleData& Instance();
    // Loads a settings file and its table; DataError names the file and the field.
    static std::unique_ptr<LocaleData> Load(const std::filesystem::path& settingsFile);

    // Packaged settings.
    std::string keyForAppName;
    std::string keyForTrackingUsage;
    std::string linkAppFunction;  // links of the translation tooling; the download needs both
    std::string linkDBFunction;
    std::int32_t fetchTimeDelay = 0;  // seconds between downloads; 0: every launch

    // Raised with the new code on every switch (the save then stores it).
    Event<const std::string&> onSaveLangKey;
    Event<> onChangeLocale;
    std::function<std::string()> onRestoreLangKey;
    // The device's language code; the system's preferred language by default.
    std::function<std::string()> deviceLanguage;

    explicit LocaleData(DataLocaleJson packaged);

    std::string GetLocaleString(const std::string& key) const;
    std::string GetLocaleString(const std::string& key, const std::string& localeKey) const;
    std::string GetLocalizedNameApp(const std::string& langKey) const {
        return GetLocaleString(keyForAppName, langKey);
    }
    std::string GetLocalizedTrackingUsage(const std::string& langKey) const {
        return GetLocaleString(keyForTrackingUsage, langKey);
    }

    void SwitchLanguage(const std::string& langKey);
    void SwitchLanguage(const LangKey& langKey) { SwitchLanguage(langKey.isoCodeName); }
    const LangKey* FindLangKey(const std::string& isoKey) const;
    const std::vector<LangKey>& UsagesLangKeys() const;
    const std::string& CurrentLangKey() const { return currentLangKey_; }

    void SetServices(LocaleServices services) { services_ = std::move(services); }
    // The start-up download; `onComplete` is called once in every case.
    void TryFetchRemoteData(std::function<void()> onComplete);
    // Reads the cache file into the table in use; false when there is none or it is unreadable.
    bool TryReadCache();
    const std::filesystem::path& CachePath() const { return cachePath_; }
    bool HasDownloadedTable() const { return dataCache_.has_value(); }

    // Components register when they start and leave when they are destroyed.
    void AddListenLocaleComponent(LocaleComponent& component);
    void RemoveLocaleComponent(LocaleComponent& component);

    // Save group "locale": the chosen language under "lang".
    void ProcessSave(SaveItemsGroup& group) override;
    void ProcessRestore(SaveItemsGroup& group) override;
    std::string NameSaveGroup() const override { return "locale"; }
    void FirstInitSave() override;
    // Picks the language: the saved code, else the device language the table has, else English.
    void InitLanguage();

    static std::string SystemLanguage();

private:
    std::string GetLocaleStringInner(const std::string& key, const std::string& localeKey,
                                     const std::vector<std::string>& keys,
                                     const std::vector<LanguageDescription>& languages) const;
    const DataLocaleJson& Table() const { return dataCache_ ? *dataCache_ : packaged_; }

    DataLocaleJson packaged_;
    std::optional<DataLocaleJson> dataCache_;
    std::vector<LocaleComponent*> localeComponents_;
    std::string currentLangKey_ = DefaultLangKey;
    std::string restoredLangKey_;
    std::filesystem::path cachePath_;
    LocaleServices services_;
    ScopedConnection saveSubscription_;
};

}  // namespace tt
