/*
 * Scales a big integer by a fraction in whole steps: 7 by 0.5 at precision 100 is 7 * 50 / 100 =
 * 3.
 */
#include "gamecore/util/BigIntegerExtension.h"

namespace tt {

mpz_class BigIntegerExtension::FloatMultiply(const mpz_class& number, float factor, int precision) {
    const float scaled = static_cast<float>(precision) * factor;
    const mpz_class n(static_cast<long>(scaled));
    mpz_class product = number * n;
    mpz_class result;
    mpz_tdiv_q(result.get_mpz_t(), product.get_mpz_t(), mpz_class(precision).get_mpz_t());
    return result;
}

}  // namespace tt
