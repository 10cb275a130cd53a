#pragma once
// A number that counts to its new value in a text, in the short amount format ("12.5k").
#include <cstdint>

#include "engine/tween/Tween.h"

namespace tt {

class Text;

// Shows `from` at once and counts to `to` over `duration` seconds (linear); the tween dies with
// the text.
Tween CountUpText(Text& text, std::int64_t from, std::int64_t to, float duration);

}  // namespace tt
