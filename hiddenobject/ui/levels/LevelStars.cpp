/*
 * Reads and writes the best star result of each level as a currency balance, with Record topping
 * the balance up to the better result.
 */
#include "hiddenobject/ui/levels/LevelStars.h"

#include <algorithm>

#include "gamecore/model/currency/CurrencyController.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"

namespace tt {

int LevelStars::Get(ICurrency& currency, int visualLevel) {
    if (visualLevel < 1) return 0;
    // A balance too large for an int reads as 0.
    const mpz_class stars = currency.GetValue(CurrencyTypeReserved::StarTempReserved, visualLevel);
    return stars.fits_sint_p() ? static_cast<int>(stars.get_si()) : 0;
}

void LevelStars::Record(CurrencyController& currency, int visualLevel, int stars) {
    if (visualLevel < 1 || stars <= 0) return;
    const EnumID kind = CurrencyTypeReserved::StarTempReserved;
    // Recording is not a reward: the counters must not fly it in.
    const bool wasLocked = currency.IsLockAddLast();
    currency.SetLockAddLast(true);
    const int highest = std::max(0, currency.TryGetLevelCurrency(kind));
    // With 3 the highest level recorded, a result for level 6 first adds 0 to levels 4 and 5.
    for (int level = highest + 1; level < visualLevel; ++level) currency.Add(0, kind, level);
    const int stored = Get(currency, visualLevel);
    // Only the difference is added: 2 stored and 3 won adds 1.
    if (stars > stored || visualLevel > highest) currency.Add(std::max(0, stars - stored), kind, visualLevel);
    // Puts back the caller's setting, which may have been locked already.
    currency.SetLockAddLast(wasLocked);
}

}  // namespace tt
