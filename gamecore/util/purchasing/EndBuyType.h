#pragma once
#include <functional>

namespace tt {

// How one store purchase ended.
enum class EndBuyType : int { Complete = 0, Error = 1 };

using EndBuying = std::function<void(EndBuyType)>;

}  // namespace tt
