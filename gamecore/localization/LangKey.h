#pragma once
#include <string>

namespace tt {

// A language of the table: its two-letter code and its English name (shown in the language list).
struct LangKey {
    std::string isoCodeName;  // lower case, "en"
    std::string nameLang;     // "English"

    const std::string& IsoCodeName() const { return isoCodeName; }
    const std::string& NameLang() const { return nameLang; }

    // The language a table code names ("RU" -> {"ru", "Russian"}); unknown codes keep the code as name.
    static LangKey FromCode(const std::string& code);
};

// Two-letter codes compared without regard to case.
bool SameLanguage(const std::string& a, const std::string& b);

}  // namespace tt
