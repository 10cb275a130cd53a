#pragma once
// An arbitrary-precision integer kept masked in memory. Its text form "key_number_check" is
// refused by Parse when edited. Arithmetic gives new values (with new keys).
#include <gmpxx.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace tt {

class ProtectBigIntegerVar {
public:
    ProtectBigIntegerVar() : ProtectBigIntegerVar(mpz_class(0)) {}
    ProtectBigIntegerVar(const mpz_class& value);  // NOLINT: converts like the plain number
    ProtectBigIntegerVar(long value) : ProtectBigIntegerVar(mpz_class(value)) {}  // NOLINT

    mpz_class Value() const;
    // Stores a new number under the same key.
    void SetValue(const mpz_class& value);

    std::string ToString() const;
    // A protected 0 for any text that is not an unedited text form.
    static ProtectBigIntegerVar Parse(std::string_view text);

    friend ProtectBigIntegerVar operator+(const ProtectBigIntegerVar& a, const ProtectBigIntegerVar& b) {
        return mpz_class(a.Value() + b.Value());
    }
    friend ProtectBigIntegerVar operator-(const ProtectBigIntegerVar& a, const ProtectBigIntegerVar& b) {
        return mpz_class(a.Value() - b.Value());
    }
    friend ProtectBigIntegerVar operator*(const ProtectBigIntegerVar& a, const ProtectBigIntegerVar& b) {
        return mpz_class(a.Value() * b.Value());
    }
    // Integer division truncated toward zero; throws std::domain_error on a zero divisor.
    friend ProtectBigIntegerVar operator/(const ProtectBigIntegerVar& a, const ProtectBigIntegerVar& b);
    friend ProtectBigIntegerVar operator+(const ProtectBigIntegerVar& a, const mpz_class& b) {
        return mpz_class(a.Value() + b);
    }
    friend ProtectBigIntegerVar operator-(const ProtectBigIntegerVar& a, const mpz_class& b) {
        return mpz_class(a.Value() - b);
    }

    friend bool operator==(const ProtectBigIntegerVar& a, const ProtectBigIntegerVar& b) {
        return a.Value() == b.Value();
    }
    friend bool operator!=(const ProtectBigIntegerVar& a, const ProtectBigIntegerVar& b) { return !(a == b); }
    friend bool operator<(const ProtectBigIntegerVar& a, const ProtectBigIntegerVar& b) {
        return a.Value() < b.Value();
    }
    friend bool operator<=(const ProtectBigIntegerVar& a, const ProtectBigIntegerVar& b) {
        return a.Value() <= b.Value();
    }
    friend bool operator>(const ProtectBigIntegerVar& a, const ProtectBigIntegerVar& b) {
        return a.Value() > b.Value();
    }
    friend bool operator>=(const ProtectBigIntegerVar& a, const ProtectBigIntegerVar& b) {
        return a.Value() >= b.Value();
    }
    friend bool operator<(const ProtectBigIntegerVar& a, std::int32_t b) { return a.Value() < b; }
    friend bool operator>(const ProtectBigIntegerVar& a, std::int32_t b) { return a.Value() > b; }

private:
    std::int32_t key_;
    mpz_class value_;
};

}  // namespace tt
