/*
 * Keeps a big integer XORed with a mask derived from its key and unmasks it for each read. The
 * text form holds the plain decimal number, because the mask differs between runs, and Parse
 * stores an accepted number under a fresh key.
 */
#include "gamecore/protect/ProtectBigIntegerVar.h"

#include <stdexcept>

#include "gamecore/protect/ProtectMask.h"
#include "gamecore/protect/ProtectText.h"

namespace tt {
namespace {

// Built from two 32-bit halves because unsigned long, which GMP takes here, is only 32 bits wide
// on some platforms.
mpz_class MaskOf(std::int32_t key) {
    const std::uint64_t bits = protect::Mask(key);
    mpz_class mask(static_cast<unsigned long>(bits >> 32));
    mask <<= 32;
    mask += static_cast<unsigned long>(bits & 0xffffffffu);
    return mask;
}

// Optional "-" and decimal digits only (GMP itself would skip spaces inside the text).
bool ReadDecimal(std::string_view text, mpz_class& out) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    if (digits.empty()) return false;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    return out.set_str(std::string(text), 10) == 0;
}

}  // namespace

ProtectBigIntegerVar::ProtectBigIntegerVar(const mpz_class& value) : key_(protect::NewKey()) {
    SetValue(value);
}

mpz_class ProtectBigIntegerVar::Value() const {
    // XOR with the same mask undoes itself. GMP treats a negative number as two's complement with
    // endless sign bits, so the sign survives both steps.
    return value_ ^ MaskOf(key_);
}

void ProtectBigIntegerVar::SetValue(const mpz_class& value) {
    value_ = value ^ MaskOf(key_);
}

std::string ProtectBigIntegerVar::ToString() const {
    const std::string number = Value().get_str();
    return protect::JoinTextForm(key_, number, protect::Check(key_, number));
}

ProtectBigIntegerVar ProtectBigIntegerVar::Parse(std::string_view text) {
    const auto fields = protect::SplitTextForm(text);
    if (!fields) return ProtectBigIntegerVar();
    mpz_class number;
    if (!ReadDecimal(fields->number, number)) number = 0;
    // The check is recomputed over the number's canonical decimal text, the same form ToString
    // used. Unreadable digits count as 0 by now.
    if (protect::Check(fields->key, number.get_str()) != fields->check) return ProtectBigIntegerVar();
    return ProtectBigIntegerVar(number);
}

ProtectBigIntegerVar operator/(const ProtectBigIntegerVar& a, const ProtectBigIntegerVar& b) {
    const mpz_class divisor = b.Value();
    if (divisor == 0) throw std::domain_error("ProtectBigIntegerVar: division by zero");
    mpz_class quotient;
    // Truncation drops the fraction: -7 / 2 gives -3, where a floor division would give -4.
    mpz_tdiv_q(quotient.get_mpz_t(), a.Value().get_mpz_t(), divisor.get_mpz_t());
    return quotient;
}

}  // namespace tt
