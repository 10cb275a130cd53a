#pragma once
#include <gmpxx.h>

namespace tt {

class BigIntegerExtension {
public:
    static constexpr int perDivide = 100;
    static constexpr int perDivideHalf = 50;

    // number * factor for a fractional factor: number * trunc(precision * factor) / precision, with
    // the product computed in single precision and the division truncated toward zero.
    static mpz_class FloatMultiply(const mpz_class& number, float factor, int precision);
};

}  // namespace tt
