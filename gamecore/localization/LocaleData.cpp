/*
 * Answers text lookups from one of two tables: a downloaded one when present, otherwise the
 * packaged one. Load builds the object from the settings file, and TryFetchRemoteData later fills
 * the downloaded table from the database or the cache file. The current language comes from
 * InitLanguage at start and from SwitchLanguage afterwards, which also has the registered
 * components render again. SetServices has to come before the fetch or a cache read, since both
 * take the data folder from it.
 */
#include "gamecore/localization/LocaleData.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/FromChars.h"
#include "engine/core/Log.h"
#include "gamecore/data/DataError.h"
#include "gamecore/data/JsonFields.h"
#include "gamecore/localization/LocaleComponent.h"
#include "gamecore/saves/SaveItemsGroup.h"
#include "sdk/database/RealtimeDatabase.h"

namespace tt {

namespace {

// assets/texts/locale_data.json
struct LocaleSettings {
    std::string table;
    std::string keyForAppName;
    std::string keyForTrackingUsage;
    std::string linkAppFunction;
    std::string linkDBFunction;
    std::int32_t fetchTimeDelay = 0;
};
template <typename V>
void VisitFields(V& v, LocaleSettings& r) {
    v("table", r.table);
    v("keyForAppName", r.keyForAppName);
    v("keyForTrackingUsage", r.keyForTrackingUsage);
    v("linkAppFunction", r.linkAppFunction);
    v("linkDBFunction", r.linkDBFunction);
    v("fetchTimeDelay", r.fetchTimeDelay);
}

std::int64_t SystemNowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// The whole text must be a number; an empty text or "12a" gives 0, which the fetch treats as a
// very old download.
std::int64_t ParseSeconds(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = FromChars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

std::filesystem::path LocaleData::SavePath() {
    return std::filesystem::path(TT_ASSETS_DIR) / "texts" / "locale_data.json";
}

LocaleData& LocaleData::Instance() {
    // If Load throws, the static stays uninitialized and the next call tries again.
    static std::unique_ptr<LocaleData> instance = Load(SavePath());
    return *instance;
}

std::unique_ptr<LocaleData> LocaleData::Load(const std::filesystem::path& settingsFile) {
    const auto settings = json_fields::LoadRecordFile<LocaleSettings>(settingsFile);
    // The table's name is relative to the folder of the settings file.
    const std::filesystem::path tableFile = settingsFile.parent_path() / settings.table;
    auto data = std::make_unique<LocaleData>(
        DataLocaleJson::Parse(json_fields::ReadTextFile(tableFile), tableFile.string()));
    data->keyForAppName = settings.keyForAppName;
    data->keyForTrackingUsage = settings.keyForTrackingUsage;
    data->linkAppFunction = settings.linkAppFunction;
    data->linkDBFunction = settings.linkDBFunction;
    data->fetchTimeDelay = settings.fetchTimeDelay;
    return data;
}

LocaleData::LocaleData(DataLocaleJson packaged)
    : deviceLanguage(SystemLanguage), packaged_(std::move(packaged)) {}

std::string LocaleData::SystemLanguage() {
    return Application::SystemLanguage();
}

std::string LocaleData::GetLocaleString(const std::string& key) const {
    return GetLocaleString(key, currentLangKey_);
}

std::string LocaleData::GetLocaleString(const std::string& key, const std::string& localeKey) const {
    return GetLocaleStringInner(key, localeKey, Table().keys, Table().languages);
}

std::string LocaleData::GetLocaleStringInner(const std::string& key, const std::string& localeKey,
                                             const std::vector<std::string>& keys,
                                             const std::vector<LanguageDescription>& languages) const {
    const auto keyIt = std::find(keys.begin(), keys.end(), key);
    const auto language = std::find_if(languages.begin(), languages.end(), [&](const LanguageDescription& l) {
        return SameLanguage(l.langKey, localeKey);
    });
    // A language the table lacks yields the key itself, without a try in the default language.
    if (language == languages.end()) return key;
    if (keyIt == keys.end()) {
        log::Warning("No text for the key \"{}\"", key);
        return key;
    }
    const std::size_t index = static_cast<std::size_t>(keyIt - keys.begin());
    std::string text;
    if (index >= language->items.size()) {
        log::Error("Index key is out of range items for \"{}\" index - \"{}\" count - \"{}\"",
                   language->langKey, index, language->items.size());
    } else {
        text = language->items[index];
    }
    if (!text.empty()) return text;
    // An empty text is looked up once more in the default language. The second call passes
    // DefaultLangKey itself, so the recursion ends there; "en" differs from "EN" in this exact
    // comparison and merely costs one repeated lookup.
    if (localeKey != DefaultLangKey) return GetLocaleStringInner(key, DefaultLangKey, keys, languages);
    return key;
}

const std::vector<LangKey>& LocaleData::UsagesLangKeys() const {
    return Table().usagesLangKeys;
}

// The pointer leads into the table in use, so it must not be kept across a fetch or a cache read
// that may replace that table.
const LangKey* LocaleData::FindLangKey(const std::string& isoKey) const {
    for (const LangKey& lang : UsagesLangKeys()) {
        if (SameLanguage(lang.isoCodeName, isoKey)) return &lang;
    }
    return nullptr;
}

void LocaleData::SwitchLanguage(const std::string& langKey) {
    // The code is set before anything is notified, because components read it back through
    // GetLocaleString and CurrentLangKey.
    currentLangKey_ = langKey;
    onSaveLangKey.Invoke(currentLangKey_);
    // A component may leave the list while it renders; walk a copy.
    const std::vector<LocaleComponent*> components = localeComponents_;
    for (LocaleComponent* component : components) {
        // The pointer is looked up in the live list before use, as an earlier component's
        // rendering may have destroyed this one.
        if (std::find(localeComponents_.begin(), localeComponents_.end(), component) !=
            localeComponents_.end()) {
            component->SetLocale(true);
        }
    }
    onChangeLocale.Invoke();
}

void LocaleData::AddListenLocaleComponent(LocaleComponent& component) {
    // A second registration is ignored, so a component renders once per switch.
    if (std::find(localeComponents_.begin(), localeComponents_.end(), &component) ==
        localeComponents_.end()) {
        localeComponents_.push_back(&component);
    }
}

void LocaleData::RemoveLocaleComponent(LocaleComponent& component) {
    std::erase(localeComponents_, &component);
}

void LocaleData::ProcessSave(SaveItemsGroup& group) {
    group.GetItem(LanguageSaveKey, true)->SetValue(currentLangKey_);
}

void LocaleData::ProcessRestore(SaveItemsGroup& group) {
    const SaveItem* item = group.GetItem(LanguageSaveKey, false);
    // A missing item becomes an empty text, which InitLanguage takes as no saved choice.
    restoredLangKey_ = item ? item->GetString() : std::string();
}

void LocaleData::FirstInitSave() {
    // ProcessRestore must have run by the time InitLanguage calls this, or the saved language is
    // not seen.
    onRestoreLangKey = [this] { return restoredLangKey_; };
    // Raising onSaveLangKey from elsewhere also changes the current language, but without
    // rendering the components.
    saveSubscription_ = onSaveLangKey.Subscribe([this](const std::string& code) { currentLangKey_ = code; });
    InitLanguage();
}

void LocaleData::InitLanguage() {
    const std::string saved = onRestoreLangKey ? onRestoreLangKey() : std::string();
    if (!saved.empty()) {
        currentLangKey_ = saved;  // as saved, even when no table has it
        return;
    }
    const std::string device = deviceLanguage ? deviceLanguage() : std::string();
    // The downloaded table's languages are tried before the packaged ones. A device code "RU"
    // matches "ru", and the table's lower-case form is what gets stored.
    for (const DataLocaleJson* table : {dataCache_ ? &*dataCache_ : nullptr, &packaged_}) {
        if (!table) continue;
        for (const LangKey& lang : table->usagesLangKeys) {
            if (!device.empty() && SameLanguage(lang.isoCodeName, device)) {
                currentLangKey_ = lang.isoCodeName;
                return;
            }
        }
    }
    currentLangKey_ = DefaultLangKey;
}

void LocaleData::TryFetchRemoteData(std::function<void()> onComplete) {
    // With either link empty, the cache is not read either.
    if (linkAppFunction.empty() || linkDBFunction.empty()) return onComplete();
    // Set before the request, because ReceiveDownload writes to this path.
    cachePath_ = services_.persistentDataPath / CacheFileName;
    const std::int64_t last =
        services_.readSetting ? ParseSeconds(services_.readSetting(FetchTimeSetting)) : 0;
    const std::int64_t now = services_.nowSeconds ? services_.nowSeconds() : SystemNowSeconds();
    const bool online = services_.database && services_.database->Enabled();
    // The period must be exceeded: with a delay of 3600 and a last fetch at 1000, the cache serves
    // at 4600 and a download starts at 4601.
    if (online && (fetchTimeDelay == 0 || now - last > fetchTimeDelay)) {
        // Stored before the read, so a failed read also waits for the next period.
        if (services_.writeSetting) services_.writeSetting(FetchTimeSetting, std::to_string(now));
        // The callback captures `this`, so this object must still exist when the answer arrives.
        // onComplete runs after the table has been settled, so it can already look up the new
        // texts.
        services_.database->GetValueAsync(DatabasePath, [this, onComplete](std::optional<std::string> value) {
            ReceiveDownload(value);
            onComplete();
        });
        return;
    }
    TryReadCache();
    onComplete();
}

// Nothing here renders components again; those already on screen take the new texts at their next
// SetLocale.
void LocaleData::ReceiveDownload(const std::optional<std::string>& value) {
    if (!value) {
        // Nothing new: the table downloaded before is still better than the packaged one.
        TryReadCache();
        return;
    }
    try {
        // Checked before it replaces the cache, so a broken download never spoils a good cache.
        dataCache_ = DataLocaleJson::Parse(*value, "the downloaded text table");
    } catch (const DataError& e) {
        log::Warning("Texts: {}; the texts in use stay", e.what());
        TryReadCache();
        return;
    }
    // A failed write costs just the copy for later launches; the new table is already in use. The
    // text is stored as received, so TryReadCache can parse it the same way.
    if (const std::string error = WriteFileAtomically(cachePath_, *value); !error.empty())
        log::Warning("Texts: cannot write the cache: {}", error);
}

bool LocaleData::TryReadCache() {
    // The path is still empty when this is called without a fetch before it.
    if (cachePath_.empty()) cachePath_ = services_.persistentDataPath / CacheFileName;
    std::error_code error;
    // With the error_code form, a failing file system query returns false instead of throwing, and
    // counts as having no cache.
    if (!std::filesystem::exists(cachePath_, error)) return false;
    try {
        dataCache_ = DataLocaleJson::Parse(json_fields::ReadTextFile(cachePath_), cachePath_.string());
        return true;
    } catch (const DataError& e) {
        // Kept for a look, and out of the way of the next download.
        const std::filesystem::path aside = SetAsideDamaged(cachePath_);
        log::Warning("Texts: {}; kept aside as {}; the texts in use stay", e.what(), aside.string());
        return false;
    }
}

}  // namespace tt
