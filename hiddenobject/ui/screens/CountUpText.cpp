/*
 * Drives a number in a text from one value to another with a 0-to-1 tween tied to the text's
 * object.
 */
#include "hiddenobject/ui/screens/CountUpText.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "gamecore/util/FormatDigits.h"

namespace tt {

Tween CountUpText(Text& text, std::int64_t from, std::int64_t to, float duration) {
    const auto show = [&text](std::int64_t value) {
        text.SetText(FormatDigits::Format(mpz_class(static_cast<long>(value))));
    };
    show(from);
    Tween tween = Tweens::Value<float>(0.0f, 1.0f, duration, [show, from, to](const float& t) {
        // Interpolates the difference, so counting down works too: 100 to 50 shows 75 at t = 0.5.
        show(from + static_cast<std::int64_t>(std::llround(static_cast<double>(to - from) * t)));
    });
    return Tweens::LinkTo(tween, text.GetGameObject());
}

}  // namespace tt
