/*
 * Checks the volume arithmetic of AudioMixer without playing a sound. Volumes go in as decibels,
 * by exposed name or by snapshot, and come out as a linear gain for each group. Time moves only
 * through Update, so transitions can be stopped at exact points.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tt {
namespace {

TEST(AudioMixer, OpensEvenWithoutASoundCard) {
    AudioMixer mixer;
    EXPECT_TRUE(mixer.IsOpen());
    EXPECT_EQ(AudioMixer::Current(), &mixer);
    EXPECT_FALSE(mixer.DriverName().empty());
}

TEST(AudioMixer, ExposedVolumesAreDecibelsAndUnknownNamesChangeNothing) {
    AudioMixer mixer;
    EXPECT_TRUE(mixer.SetFloat("VolumeMusic", -30));
    float db = 0;
    EXPECT_TRUE(mixer.GetFloat("VolumeMusic", db));
    EXPECT_FLOAT_EQ(db, -30);
    // -30 dB is a gain of 10^(-30/20) = 10^-1.5, about 0.032.
    EXPECT_NEAR(mixer.GroupGain(AudioGroup::Music), std::pow(10.0f, -1.5f), 1e-6);
    EXPECT_FLOAT_EQ(mixer.GroupGain(AudioGroup::Sound), 1);
    EXPECT_FALSE(mixer.SetFloat("VolumeVoice", -10));
    EXPECT_FALSE(mixer.GetFloat("VolumeVoice", db));
    EXPECT_TRUE(mixer.SetFloat("VolumeSound", -80));
    EXPECT_EQ(mixer.GroupGain(AudioGroup::Sound), 0);  // -80 dB is silence
    EXPECT_TRUE(mixer.SetFloat("VolumeSound", 12));
    EXPECT_EQ(mixer.GroupGain(AudioGroup::Sound), 1);  // no amplification past full
}

TEST(AudioMixer, SnapshotTransitionsBlendOverFixedSteps) {
    AudioMixer mixer;
    // The first number is the sound level and the second the music level, both in decibels.
    mixer.SetSnapshots({{"normal", 0, 0}, {"popup", -20, -40}});
    EXPECT_FALSE(mixer.TransitionToSnapshot(2, 0.3f));
    EXPECT_TRUE(mixer.TransitionToSnapshot(1, 1.0f));
    EXPECT_FLOAT_EQ(mixer.GroupGain(AudioGroup::Music), 1);
    mixer.Update(0.5f);
    // Blending is linear in decibels, not in gain: halfway to -40 is -20 for music, and halfway to
    // -20 is -10 for sound.
    EXPECT_NEAR(mixer.GroupGain(AudioGroup::Music), AudioMixer::DbToGain(-20), 1e-6);
    EXPECT_NEAR(mixer.GroupGain(AudioGroup::Sound), AudioMixer::DbToGain(-10), 1e-6);
    // A new transition starts from where the running one got to.
    EXPECT_TRUE(mixer.TransitionToSnapshot(0, 0.5f));
    // Half of the 0.5 s takes music from the -20 it had reached to -10. The long update after it
    // stops at the target instead of overshooting.
    mixer.Update(0.25f);
    EXPECT_NEAR(mixer.GroupGain(AudioGroup::Music), AudioMixer::DbToGain(-10), 1e-6);
    mixer.Update(10);
    EXPECT_FLOAT_EQ(mixer.GroupGain(AudioGroup::Music), 1);
    EXPECT_TRUE(mixer.TransitionToSnapshot(1, 0));  // at once
    EXPECT_NEAR(mixer.GroupGain(AudioGroup::Music), AudioMixer::DbToGain(-40), 1e-6);
}

}  // namespace
}  // namespace tt
