#pragma once
#include <gmpxx.h>

#include <cstdint>

namespace tt {

// A currency kind (gamecore/data/EnumID.h); only passed through here.
struct EnumID;

// Balances by currency kind; level -1 is the plain balance of a kind.
class ICurrency {
public:
    virtual ~ICurrency() = default;
    virtual void Add(const mpz_class& count, const EnumID& currencyType, std::int32_t level) = 0;
    virtual void Decrement(const mpz_class& count, const EnumID& currencyType, std::int32_t level) = 0;
    virtual mpz_class GetValue(const EnumID& currencyType, std::int32_t level) = 0;
};

}  // namespace tt
