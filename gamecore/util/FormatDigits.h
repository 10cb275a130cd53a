#pragma once
// The short amount text shown on every counter and price label: 12345 -> "12.34k", 1500000 -> "1.5m".
#include <gmpxx.h>

#include <string>

namespace tt {

class FormatDigits {
public:
    // The first row whose bound the value reaches and whose start power is above startPowerDetect
    // gives the divisor and the suffix; otherwise the plain decimal digits. With isUsePoint two
    // decimals are kept (truncated, never rounded); the separator is always a point.
    static std::string Format(const mpz_class& value, bool isUsePoint = true, int startPowerDetect = 5);
};

}  // namespace tt
