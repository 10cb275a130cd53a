#pragma once
// The process-wide part of the protected numbers: random mask keys, the in-memory mask, and the
// check number of the text form. The mask changes with every run (it never leaves memory); the
// check is fixed, because it is stored in save files and must agree between runs.
#include <cstdint>
#include <string_view>

namespace tt::protect {

// A new mask key, never 0.
std::int32_t NewKey();
// The bits a number is masked with under this key in this run.
std::uint64_t Mask(std::int32_t key);
// The check of a number (in decimal) under a key; never 0.
std::int32_t Check(std::int32_t key, std::string_view decimal);

}  // namespace tt::protect
