#pragma once

namespace tt {

// Coin packs sold in the store.
enum class PackType : int { Golds1 = 50, Golds2 = 51, Golds3 = 52, Golds4 = 53, Golds5 = 54 };

}  // namespace tt
