#pragma once
// Currency symbols by ISO code, from the platform's culture data (ICU): over every culture with a
// region, the regions grouped by their currency, the symbol of the first region of each group.
#include <map>
#include <string>

namespace tt {

class CurrencyTools {
public:
    // False (symbol untouched) when no region uses the currency.
    static bool TryGetCurrencySymbol(const std::string& isoCode, std::string& symbol);
    // Built once, on first use.
    static const std::map<std::string, std::string>& Symbols();
};

}  // namespace tt
