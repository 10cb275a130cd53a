/*
 * Maps a table code to a lower-case two-letter code and an English name, and compares codes
 * without regard to case.
 */
#include "gamecore/localization/LangKey.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace tt {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The size must match the rows: with fewer than 30, the rest would hold null pointers, which the
// comparison in FromCode cannot take.
constexpr std::array<std::pair<const char*, const char*>, 30> kNames{{
    {"en", "English"},    {"ru", "Russian"},    {"de", "German"},  {"fr", "French"},  {"es", "Spanish"},
    {"it", "Italian"},    {"pt", "Portuguese"}, {"nl", "Dutch"},   {"pl", "Polish"},  {"uk", "Ukrainian"},
    {"be", "Belarusian"}, {"kk", "Kazakh"},     {"tr", "Turkish"}, {"ar", "Arabic"},  {"he", "Hebrew"},
    {"hi", "Hindi"},      {"ja", "Japanese"},   {"ko", "Korean"},  {"zh", "Chinese"}, {"th", "Thai"},
    {"vi", "Vietnamese"}, {"id", "Indonesian"}, {"ms", "Malay"},   {"cs", "Czech"},   {"sk", "Slovak"},
    {"hu", "Hungarian"},  {"ro", "Romanian"},   {"sv", "Swedish"}, {"fi", "Finnish"}, {"el", "Greek"},
}};

}  // namespace

// Just the first two characters are looked up, so "en-US" gives {"en", "English"}, and a shorter
// or empty code is used whole.
LangKey LangKey::FromCode(const std::string& code) {
    const std::string iso = Lower(code.substr(0, 2));
    for (const auto& [c, name] : kNames) {
        if (iso == c) return {iso, name};
    }
    return {iso, code};
}

// Whole strings are compared, so "en-US" does not match "en".
bool SameLanguage(const std::string& a, const std::string& b) {
    return Lower(a) == Lower(b);
}

}  // namespace tt
