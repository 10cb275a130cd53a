/*
 * Supplies the start and render steps that TweenCore calls for a tween of one value. Begin settles
 * the two ends once, then RenderAt eases the loop time into a fraction, mixes the ends with
 * TweenLerp and hands the result to the setter. A new value type needs a TweenLerp overload.
 */
#pragma once
// A tween of one value read and written through a getter and a setter. The start value is read when
// the tween first plays (after its delay), unless it was given.
#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <functional>
#include <utility>

namespace tt {

inline float TweenLerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline double TweenLerp(double a, double b, float t) {
    return a + (b - a) * t;
}
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
inline Color TweenLerp(Color a, Color b, float t) {
    const auto mix = [t](std::uint8_t x, std::uint8_t y) {
        // Mixed in float, so a falling channel does not wrap. A fraction outside 0..1 can leave
        // the byte range: 200 to 250 at 1.2 gives 260, held at 255.
        const float v = x + (static_cast<float>(y) - x) * t;
        return static_cast<std::uint8_t>(std::lround(v < 0 ? 0 : (v > 255 ? 255 : v)));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

template <typename T>
class ValueTween final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter get, Setter set, T to, float seconds)
        : get_(std::move(get)), set_(std::move(set)), to_(std::move(to)) {
        duration = seconds;
    }

    void SetFrom(T from) {
        from_ = std::move(from);
        hasFrom_ = true;
    }
    const T& From() const { return from_; }
    const T& To() const { return to_; }

protected:
    void Begin() override {
        if (!hasFrom_ && get_) from_ = get_();
        // Types without + compile too, and `relative` has no effect on them. Since to_ itself is
        // overwritten, this must run only once, which StartOnce ensures.
        if constexpr (requires(T a, T b) { a + b; }) {
            if (relative) to_ = from_ + to_;
        }
    }

    void RenderAt(int loop, double time) override {
        float f = duration > 0.0f ? static_cast<float>(time / duration) : 1.0f;
        // Odd loops run backwards, and the flip comes before easing: a quarter into loop 1, f is
        // 0.75, so the eased curve is retraced.
        if (loopType == LoopType::Yoyo && loop % 2 == 1) f = 1.0f - f;
        if (set_) set_(TweenLerp(from_, to_, EvaluateEase(ease, f)));
    }

private:
    Getter get_;
    Setter set_;
    T from_{};
    T to_;
    bool hasFrom_ = false;
};

}  // namespace tt
