/*
 * Turns the JSON text of a table into rows that can be read by index. Parse checks the outer shape
 * first, then collects the listed languages, then takes the keys from the first of them and lines
 * every language up with those keys. A wrong structure stops the load through Fail, while a single
 * bad text costs no more than a warning and an empty entry.
 */
#include "gamecore/localization/DataLocaleJson.h"

#include <unordered_set>

#include "engine/core/Log.h"
#include "gamecore/data/JsonFields.h"

namespace tt {

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes of non-ASCII text can be.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

DataLocaleJson DataLocaleJson::Parse(const std::string& text, const std::string& source) {
    using json_fields::Fail;
    using json_fields::KindOf;
    const Json document = json_fields::ParseText(text, source);
    if (!document.is_object()) Fail(source, "", "expected an object, found " + KindOf(document));
    const auto useLangs = document.find("useLangs");
    const auto dataLang = document.find("dataLang");
    // An empty list is refused here because the keys are later taken from texts.front().
    if (useLangs == document.end() || !useLangs->is_array() || useLangs->empty()) {
        Fail(source, "useLangs", "expected a list of language codes");
    }
    if (dataLang == document.end() || !dataLang->is_object())
        Fail(source, "dataLang", "expected an object of languages");

    DataLocaleJson table;
    std::vector<const Json*> texts;
    for (std::size_t i = 0; i < useLangs->size(); ++i) {
        const Json& code = (*useLangs)[i];
        const std::string path = "useLangs[" + std::to_string(i) + "]";
        if (!code.is_string()) Fail(source, path, "expected a language code, found " + KindOf(code));
        const std::string name = code.get<std::string>();
        // The block is looked up in lower case, so "RU" in useLangs finds "ru" in dataLang, while
        // langKey keeps "RU".
        const auto language = dataLang->find(Lower(name));
        if (language == dataLang->end() || !language->is_object()) {
            Fail(source, "dataLang." + Lower(name), "expected the texts of language \"" + name + "\"");
        }
        table.usagesLangKeys.push_back(LangKey::FromCode(name));
        table.languages.push_back(LanguageDescription{name, {}});
        // These pointers lead into `document`, which stays unchanged until Parse returns.
        texts.push_back(&*language);
    }

    for (const auto& [key, value] : texts.front()->items()) table.keys.push_back(key);
    const std::unordered_set<std::string> known(table.keys.begin(), table.keys.end());
    for (std::size_t l = 0; l < texts.size(); ++l) {
        const Json& language = *texts[l];
        std::vector<std::string>& items = table.languages[l].items;
        for (const std::string& key : table.keys) {
            const auto it = language.find(key);
            // One push per key keeps the indexes equal: with keys a, b and a language that has
            // just b, items becomes {"", text of b}.
            items.push_back(it != language.end() && it->is_string() ? it->get<std::string>() : std::string());
        }
        for (const auto& [key, value] : language.items()) {
            if (!value.is_string()) {
                log::Warning("{}: text \"{}\" of \"{}\" is not a string; it shows in English", source, key,
                             table.languages[l].langKey);
            } else if (!known.contains(key)) {
                log::Warning("{}: key \"{}\" of \"{}\" is not in the first language; it is never shown",
                             source, key, table.languages[l].langKey);
            }
        }
    }
    return table;
}

}  // namespace tt
