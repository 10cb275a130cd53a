/*
 * Routes haptic requests through a process-wide switch to one provider, and translates feedback
 * types into effects. Vibrate and VibroDefault do nothing until Init has set a provider.
 * EffectVibrationProvider works in two steps: EffectFor picks the effect from the type and the
 * platform level without touching the device, then Vibrate plays it through the concrete
 * provider's virtual calls.
 */
#include "gamecore/util/vibrations/VibrationData.h"

#include <iterator>

#include "gamecore/util/vibrations/VibrationProviderDesktop.h"

namespace tt {

void VibrationData::Init() {
#ifdef __EMSCRIPTEN__
    // The browser build has no vibrator to reach: the empty provider answers.
    Init(std::make_unique<EmptyVibrationProvider>());
#else
    Init(std::make_unique<VibrationProviderDesktop>());
#endif
}

void VibrationData::Init(std::unique_ptr<IVibrationProvider> provider) {
    vibrationProvider = std::move(provider);
}

IVibrationProvider& VibrationData::Empty() {
    static EmptyVibrationProvider empty;
    return empty;
}

IVibrationProvider* VibrationData::Provider() {
    if (!isOn) return &Empty();
    if (!vibrationProvider) return nullptr;
    return vibrationProvider->HasVibrator() ? vibrationProvider.get() : &Empty();
}

void VibrationData::Vibrate(VibrationType type) {
    if (isOn && vibrationProvider) vibrationProvider->Vibrate(type);
}

void VibrationData::VibroDefault() {
    if (!isOn || !vibrationProvider) return;
    // Patterns exist only on effect providers. With another kind, such as the empty one, the cast
    // gives null and an override pattern is passed over for the plain pulse.
    auto* effects = dynamic_cast<EffectVibrationProvider*>(vibrationProvider.get());
    if (effects && !overridePattern.empty()) {
        effects->VibratePattern(overridePattern);
        return;
    }
    vibrationProvider->VibrateMls(overrideMls == -1 ? 32 : overrideMls);
}

VibrationEffect EffectVibrationProvider::EffectFor(VibrationType type, int apiLevel) {
    using Kind = VibrationEffect::Kind;
    using Predefined = VibrationEffect::PredefinedEffect;
    const bool predefined = apiLevel >= kPredefinedLevel;
    // Medium, for example, becomes the predefined Heavy effect at level 29, but a 200 ms pulse at
    // level 0. Medium and Heavy differ only below level 29, by their 200 and 400 ms.
    auto pulse = [predefined](Predefined effect, std::int64_t ms) {
        return predefined ? VibrationEffect{Kind::Predefined, effect, 0, {}}
                          : VibrationEffect{Kind::OneShot, Predefined::Click, ms, {}};
    };
    auto pattern = [](const auto& values) {
        return VibrationEffect{Kind::Pattern, Predefined::Click, 0, {std::begin(values), std::end(values)}};
    };
    switch (type) {
        case VibrationType::SuperLight:
        case VibrationType::Rigid:
            return pulse(Predefined::Tick, 30);
        case VibrationType::Light:
            return pulse(Predefined::Click, 60);
        case VibrationType::Medium:
            return pulse(Predefined::Heavy, 200);
        case VibrationType::Heavy:
            return pulse(Predefined::Heavy, 400);
        case VibrationType::Success:
            return pattern(kPatternSuccess);
        case VibrationType::Error:
            return pattern(kPatternError);
        case VibrationType::Warning:
            return pattern(kPatternWarning);
        case VibrationType::None:
            break;
    }
    // None, or a value outside the enum, gives the default effect, whose kind is Nothing, so
    // Vibrate plays nothing.
    return {};
}

void EffectVibrationProvider::Vibrate(VibrationType type) {
    const VibrationEffect effect = EffectFor(type, ApiLevel());
    switch (effect.kind) {
        case VibrationEffect::Kind::Predefined:
            RunPredefinedEffect(effect.predefined);
            break;
        case VibrationEffect::Kind::OneShot:
            VibrateMls(effect.milliseconds);
            break;
        case VibrationEffect::Kind::Pattern:
            VibratePattern(effect.pattern);
            break;
        case VibrationEffect::Kind::Nothing:
            break;
    }
}

}  // namespace tt
