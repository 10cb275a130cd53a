#pragma once
#include <string>

namespace tt {

// Store set-up: prices in this currency move billing to RuStore.
struct ShopInitializer {
    std::string rustoreCurrencyCode = "RUB";
    const std::string& RustoreCurrencyCode() const { return rustoreCurrencyCode; }
};

}  // namespace tt
