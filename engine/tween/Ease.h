#pragma once
// The standard easing curves. Each maps progress t in [0, 1] to an eased progress that is exactly 0 at
// t = 0 and exactly 1 at t = 1 (Back and Elastic overshoot in between).
#include <cstdint>
#include <optional>
#include <string_view>

namespace tt {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

float EvaluateEase(Ease ease, float t);

// "Linear", "InQuad", "OutBounce", "InOutElastic" ... (any letter case); nothing for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace tt
