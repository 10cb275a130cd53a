#include "gamecore/data/PackReal.h"

#include <fmt/format.h>

namespace tt {

std::string PackReal::BasePriceToString() const {
    // Single precision on purpose: 5 - 0.01 prints as 4.99, not 4.9900000000000002.
    return fmt::format("${}", static_cast<float>(basePrice) - 0.01f);
}

}  // namespace tt
