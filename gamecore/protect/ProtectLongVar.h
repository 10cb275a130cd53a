#pragma once
// A signed 64-bit number kept masked in memory. Its text form "key_number_check" is refused by
// Parse when edited. Arithmetic gives new values (with new keys); overflow wraps around.
#include <cstdint>
#include <string>
#include <string_view>

namespace tt {

class ProtectLongVar {
public:
    ProtectLongVar() : ProtectLongVar(0) {}
    ProtectLongVar(std::int64_t value);  // NOLINT: converts like the plain number

    std::int64_t Value() const;
    // Stores a new number under the same key.
    void SetValue(std::int64_t value);

    std::string ToString() const;
    // A protected 0 for any text that is not an unedited text form.
    static ProtectLongVar Parse(std::string_view text);

    friend ProtectLongVar operator+(const ProtectLongVar& a, const ProtectLongVar& b) {
        return Wrap(a.Value(), b.Value(), '+');
    }
    friend ProtectLongVar operator-(const ProtectLongVar& a, const ProtectLongVar& b) {
        return Wrap(a.Value(), b.Value(), '-');
    }
    friend ProtectLongVar operator*(const ProtectLongVar& a, const ProtectLongVar& b) {
        return Wrap(a.Value(), b.Value(), '*');
    }
    // Integer division; throws std::domain_error on a zero divisor.
    friend ProtectLongVar operator/(const ProtectLongVar& a, const ProtectLongVar& b);
    friend ProtectLongVar operator+(const ProtectLongVar& a, std::int64_t b) {
        return Wrap(a.Value(), b, '+');
    }
    friend ProtectLongVar operator-(const ProtectLongVar& a, std::int64_t b) {
        return Wrap(a.Value(), b, '-');
    }

    friend bool operator==(const ProtectLongVar& a, const ProtectLongVar& b) {
        return a.Value() == b.Value();
    }
    friend auto operator<=>(const ProtectLongVar& a, const ProtectLongVar& b) {
        return a.Value() <=> b.Value();
    }
    friend bool operator<(const ProtectLongVar& a, std::int32_t b) { return a.Value() < b; }
    friend bool operator>(const ProtectLongVar& a, std::int32_t b) { return a.Value() > b; }

private:
    static ProtectLongVar Wrap(std::int64_t a, std::int64_t b, char op);

    std::int32_t key_;
    std::uint64_t value_;
};

}  // namespace tt
