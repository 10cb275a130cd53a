// Vibration: each type's effect below and from the predefined-effect level, what reaches a
// recording provider with the switch on and off, the default feedback with and without overrides,
// and the empty provider standing in for a device without a vibrator.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamecore/util/vibrations/VibrationData.h"
#include "gamecore/util/vibrations/VibrationProviderDesktop.h"

namespace tt {
namespace {

// Overrides the basic calls and writes each one down as text, so a test can compare what a
// vibration type was turned into. The choice between them is left to the base class, which is what
// the tests exercise.
class RecordingProvider final : public EffectVibrationProvider {
public:
    RecordingProvider(std::vector<std::string>& calls, int apiLevel, bool hasVibrator)
        : calls_(calls), apiLevel_(apiLevel), hasVibrator_(hasVibrator) {}
    void VibrateMls(std::int64_t ms) override { calls_.push_back(fmt::format("mls {}", ms)); }
    bool HasVibrator() override { return hasVibrator_; }
    void VibratePattern(const std::vector<std::int64_t>& pattern) override {
        calls_.push_back(fmt::format("pattern {}", fmt::join(pattern, " ")));
    }
    void RunPredefinedEffect(VibrationEffect::PredefinedEffect effect) override {
        calls_.push_back(fmt::format("predefined {}", static_cast<int>(effect)));
    }
    int ApiLevel() const override { return apiLevel_; }

private:
    // Refers to the fixture's list instead of owning one, so the record survives when the provider
    // is replaced.
    std::vector<std::string>& calls_;
    int apiLevel_;
    bool hasVibrator_;
};

class VibrationTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The switch, the overrides and the provider are static and would leak into the next test.
        // The provider goes first, since a recorder refers to the list that dies with this
        // fixture.
        VibrationData::Init(nullptr);
        VibrationData::SetIsOn(true);
        // -1 and an empty pattern mean no override.
        VibrationData::overrideMls = -1;
        VibrationData::overridePattern.clear();
    }
    // Ownership passes to VibrationData, so the returned pointer is only good until the next Init.
    RecordingProvider* Install(int apiLevel, bool hasVibrator = true) {
        auto provider = std::make_unique<RecordingProvider>(calls, apiLevel, hasVibrator);
        RecordingProvider* raw = provider.get();
        VibrationData::Init(std::move(provider));
        return raw;
    }
    std::vector<std::string> calls;
};

TEST_F(VibrationTest, EachTypePlaysItsEffectBelowAndFromThePredefinedLevel) {
    struct Case {
        VibrationType type;
        const char* below29;
        const char* from29;
    };
    // Only the single pulses change at level 29; the patterns stay the same. The value 42 is
    // outside the listed types and must play nothing, just like None.
    const Case cases[] = {
        {VibrationType::None, "", ""},
        {VibrationType::SuperLight, "mls 30", "predefined 2"},
        {VibrationType::Rigid, "mls 30", "predefined 2"},
        {VibrationType::Light, "mls 60", "predefined 0"},
        {VibrationType::Medium, "mls 200", "predefined 5"},
        {VibrationType::Heavy, "mls 400", "predefined 5"},
        {VibrationType::Success, "pattern 0 150 50 150", "pattern 0 150 50 150"},
        {VibrationType::Error, "pattern 0 50 50 50", "pattern 0 50 50 50"},
        {VibrationType::Warning, "pattern 0 25 50 25", "pattern 0 25 50 25"},
        {static_cast<VibrationType>(42), "", ""},
    };
    // Level 28 is the last to use the first column and level 29 the first to use the second, so
    // the pair pins the exact boundary.
    for (const auto& [level, column] : {std::pair{28, 0}, std::pair{29, 1}}) {
        Install(level);
        for (const Case& c : cases) {
            calls.clear();
            VibrationData::Vibrate(c.type);
            const std::string expected = column == 0 ? c.below29 : c.from29;
            // An empty text stands for no call at all; otherwise exactly one call is allowed, so
            // an extra pulse beside the right one fails too.
            EXPECT_EQ(calls,
                      expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected})
                << "type " << static_cast<int>(c.type) << " at level " << level;
        }
    }
}

TEST_F(VibrationTest, TheSwitchOffSilencesEveryCall) {
    Install(0);
    VibrationData::SetIsOn(false);
    VibrationData::Vibrate(VibrationType::Heavy);
    VibrationData::VibroDefault();
    EXPECT_TRUE(calls.empty());
    // While off, Provider() hands out the empty provider, yet the recorder is kept: switching on
    // again reaches it without another Init.
    EXPECT_TRUE(dynamic_cast<EmptyVibrationProvider*>(VibrationData::Provider()));
    VibrationData::SetIsOn(true);
    VibrationData::Vibrate(VibrationType::Heavy);
    EXPECT_EQ(calls, std::vector<std::string>{"mls 400"});
}

TEST_F(VibrationTest, TheDefaultFeedbackIsA32msPulseUnlessOverridden) {
    Install(0);
    VibrationData::VibroDefault();
    VibrationData::overrideMls = 45;
    VibrationData::VibroDefault();
    // The pulse override is still 45 here, so the third call shows that a pattern takes precedence
    // over it.
    VibrationData::overridePattern = {0, 10, 20, 10};
    VibrationData::VibroDefault();
    EXPECT_EQ(calls, (std::vector<std::string>{"mls 32", "mls 45", "pattern 0 10 20 10"}));
}

TEST_F(VibrationTest, ADeviceWithoutAVibratorIsServedByTheEmptyProviderButStillAskedToVibrate) {
    RecordingProvider* provider = Install(0, false);
    EXPECT_TRUE(dynamic_cast<EmptyVibrationProvider*>(VibrationData::Provider()));
    // The empty provider claims to have a vibrator, so HasVibrator() on the current provider does
    // not tell whether the device has one.
    EXPECT_TRUE(VibrationData::Provider()->HasVibrator());
    VibrationData::Vibrate(VibrationType::Light);  // no vibrator check on this path
    EXPECT_EQ(calls, std::vector<std::string>{"mls 60"});
    Install(0, true);
    // Only the address is compared; the old recorder must not be followed after the second
    // Install.
    EXPECT_NE(VibrationData::Provider(), provider);
    EXPECT_FALSE(dynamic_cast<EmptyVibrationProvider*>(VibrationData::Provider()));
}

TEST_F(VibrationTest, BeforeInitNothingVibrates) {
    // Without a provider Provider() is null, and both calls below have to cope with that; the test
    // passes by getting through them.
    VibrationData::Init(nullptr);
    EXPECT_EQ(VibrationData::Provider(), nullptr);
    VibrationData::Vibrate(VibrationType::Heavy);
    VibrationData::VibroDefault();
}

// Without a controller or haptic device (servers, CI) the desktop provider reports no vibrator
// and every call returns quietly.
TEST_F(VibrationTest, TheDesktopProviderWithoutADeviceDoesNothing) {
    VibrationProviderDesktop desktop;
    // The checks hold only without a device, so a machine that has one skips the test instead of
    // shaking it.
    if (desktop.HasVibrator()) GTEST_SKIP() << "this machine has a rumble device";
    desktop.Vibrate(VibrationType::Success);
    desktop.VibrateMls(32);
    desktop.RunPredefinedEffect(VibrationEffect::PredefinedEffect::DoubleClick);
    EXPECT_EQ(desktop.ApiLevel(), 0);
}

}  // namespace
}  // namespace tt
