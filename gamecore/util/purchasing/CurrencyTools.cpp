/*
 * Builds a table from ISO currency code to display symbol by walking the locales ICU offers, then
 * answers lookups from it. The table is a function-local static, so the walk happens once and
 * later calls only search the map.
 */
#include "gamecore/util/purchasing/CurrencyTools.h"

#include <unicode/locid.h>
#include <unicode/ucurr.h>
#include <unicode/unistr.h>

namespace tt {

namespace {

std::map<std::string, std::string> Build() {
    std::map<std::string, std::string> symbols;
    std::int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    for (std::int32_t i = 0; i < count; ++i) {
        const icu::Locale& locale = locales[i];
        // Neutral cultures (a language without a region) have no currency.
        if (locale.getCountry()[0] == '\0') continue;
        UErrorCode status = U_ZERO_ERROR;
        // Room for the three letters of an ISO code and the terminator.
        UChar code[4] = {};
        ucurr_forLocale(locale.getName(), code, 4, &status);
        if (U_FAILURE(status) || code[0] == 0) continue;
        std::string isoCode;
        icu::UnicodeString(code, 3).toUTF8String(isoCode);
        // The first locale to yield a symbol settles the currency. A locale whose name lookup
        // fails below adds nothing, so a later one with the same currency can still supply it.
        if (symbols.count(isoCode)) continue;
        UBool isChoiceFormat = false;
        std::int32_t length = 0;
        status = U_ZERO_ERROR;
        const UChar* name =
            ucurr_getName(code, locale.getName(), UCURR_SYMBOL_NAME, &isChoiceFormat, &length, &status);
        if (U_FAILURE(status) || !name) continue;
        std::string symbol;
        icu::UnicodeString(name, length).toUTF8String(symbol);
        symbols.emplace(isoCode, symbol);
    }
    return symbols;
}

}  // namespace

const std::map<std::string, std::string>& CurrencyTools::Symbols() {
    static const std::map<std::string, std::string> symbols = Build();
    return symbols;
}

bool CurrencyTools::TryGetCurrencySymbol(const std::string& isoCode, std::string& symbol) {
    const auto& symbols = Symbols();
    const auto it = symbols.find(isoCode);
    if (it == symbols.end()) return false;
    symbol = it->second;
    return true;
}

}  // namespace tt
