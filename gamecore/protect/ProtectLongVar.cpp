/*
 * Keeps a 64-bit number XORed with its key's mask and unmasks it whenever it is used. The text
 * form holds the plain number with a check that Parse recomputes; an accepted number then gets a
 * new key.
 */
#include "gamecore/protect/ProtectLongVar.h"

#include <stdexcept>

#include "gamecore/protect/ProtectMask.h"
#include "gamecore/protect/ProtectText.h"
#include "gamecore/saves/InvariantText.h"

namespace tt {

ProtectLongVar::ProtectLongVar(std::int64_t value) : key_(protect::NewKey()), value_(0) {
    SetValue(value);
}

std::int64_t ProtectLongVar::Value() const {
    return static_cast<std::int64_t>(value_ ^ protect::Mask(key_));
}

void ProtectLongVar::SetValue(std::int64_t value) {
    value_ = static_cast<std::uint64_t>(value) ^ protect::Mask(key_);
}

std::string ProtectLongVar::ToString() const {
    const std::string number = std::to_string(Value());
    return protect::JoinTextForm(key_, number, protect::Check(key_, number));
}

ProtectLongVar ProtectLongVar::Parse(std::string_view text) {
    const auto fields = protect::SplitTextForm(text);
    if (!fields) return ProtectLongVar(0);
    // Text that ParseInt64 rejects counts as 0, so it still has to match the check of 0 below.
    const std::int64_t number = invariant::ParseInt64(fields->number).value_or(0);
    if (protect::Check(fields->key, std::to_string(number)) != fields->check) return ProtectLongVar(0);
    return ProtectLongVar(number);
}

ProtectLongVar ProtectLongVar::Wrap(std::int64_t a, std::int64_t b, char op) {
    // Signed overflow is undefined behaviour, while unsigned arithmetic wraps modulo 2^64: the
    // largest value plus 1 becomes the smallest.
    const auto ua = static_cast<std::uint64_t>(a), ub = static_cast<std::uint64_t>(b);
    switch (op) {
        case '+':
            return ProtectLongVar(static_cast<std::int64_t>(ua + ub));
        case '-':
            return ProtectLongVar(static_cast<std::int64_t>(ua - ub));
        default:
            return ProtectLongVar(static_cast<std::int64_t>(ua * ub));
    }
}

// Works on the plain values. The smallest number divided by -1 would be 2^63, one above the range
// and undefined as a plain division; taking it from 0 through Wrap gives the smallest number
// again.
ProtectLongVar operator/(const ProtectLongVar& a, const ProtectLongVar& b) {
    const std::int64_t divisor = b.Value();
    if (divisor == 0) throw std::domain_error("ProtectLongVar: division by zero");
    const std::int64_t dividend = a.Value();
    // The one quotient that does not fit wraps, like the other operations.
    if (divisor == -1) return ProtectLongVar::Wrap(0, dividend, '-');
    return ProtectLongVar(dividend / divisor);
}

}  // namespace tt
