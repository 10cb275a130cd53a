#pragma once
// A text table in the form the database holds it:
//     {"dataLang": {"en": {"key": "text", ...}, "ru": {...}}, "useLangs": ["en", "ru"]}
// The keys are those of the first language in "useLangs", in its order; every language's texts
// are lined up with them by key (a key a language lacks has an empty text, so it shows English).
#include <string>
#include <vector>

#include "gamecore/localization/LangKey.h"
#include "gamecore/localization/LanguageDescription.h"

namespace tt {

class DataLocaleJson {
public:
    // Throws DataError naming `source` and the field when the text is not such a table.
    static DataLocaleJson Parse(const std::string& text, const std::string& source);

    std::vector<std::string> keys;
    std::vector<LangKey> usagesLangKeys;
    std::vector<LanguageDescription> languages;
};

}  // namespace tt
