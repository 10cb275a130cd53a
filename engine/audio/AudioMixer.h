#pragma once
// The audio device and its mixer. Sounds play on SDL_mixer channels in one of two groups, sound
// and music; each group's level is an exposed parameter in decibels ("VolumeSound",
// "VolumeMusic"), further shaped by the active snapshot (an attenuation per group that a
// transition blends over time).
//
// While the application is in the background everything it plays is paused.
//
// When no real audio device can be opened (servers, CI) the mixer opens SDL's dummy driver, which
// accepts and "plays" everything silently, so code paths stay the same.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace tt {

class AudioClip;
class MusicClip;

enum class AudioGroup { Sound, Music };

struct MixerSnapshot {
    std::string name;
    float soundDb = 0;  // added to "VolumeSound"
    float musicDb = 0;  // added to "VolumeMusic"
};

// Identifies one playback on one channel; stale once the channel plays something else.
struct PlaybackId {
    int channel = -1;
    std::uint32_t generation = 0;
    bool Valid() const { return channel >= 0; }
};

class AudioMixer {
public:
    static constexpr float kSilentDb = -80.0f;

    // Uses the device when the host has opened it, else opens one itself (the dummy driver when
    // there is no sound device).
    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The mixer of the process while it exists (audio sources play through it), else null.
    static AudioMixer* Current();

    bool IsOpen() const { return open_; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...), "" when closed.
    const std::string& DriverName() const { return driver_; }

    // Exposed parameters "VolumeSound" and "VolumeMusic", in decibels (0 = full, -80 = silent).
    // Unknown names return false and change nothing.
    bool SetFloat(std::string_view name, float db);
    bool GetFloat(std::string_view name, float& db) const;

    // Snapshots are addressed by index. A transition over 0 seconds applies at once.
    void SetSnapshots(std::vector<MixerSnapshot> snapshots);
    const std::vector<MixerSnapshot>& Snapshots() const { return snapshots_; }
    bool TransitionToSnapshot(int index, float seconds);
    // Advances a snapshot transition; the engine calls it every frame with unscaled time.
    void Update(float seconds);

    // Linear gain of a group: parameter plus snapshot, 0..1.
    float GroupGain(AudioGroup group) const;
    static float DbToGain(float db);

    // Plays `clip` on a free channel (volume 0..1). A silent clip or a closed mixer gives an
    // invalid id.
    PlaybackId Play(const AudioClip& clip, AudioGroup group, float volume, bool loop);
    void Stop(PlaybackId id);
    bool IsPlaying(PlaybackId id) const;
    void SetVolume(PlaybackId id, float volume);

    // One music track at a time, in the music group.
    bool PlayMusic(const MusicClip& music, bool loop, float volume);
    void StopMusic();
    bool IsMusicPlaying() const;
    // Everything held still (the application is in the background).
    bool IsPaused() const { return paused_; }
    void SetPaused(bool paused);

private:
    struct Channel {
        std::uint32_t generation = 0;
        AudioGroup group = AudioGroup::Sound;
        float volume = 1;
    };
    void ApplyVolumes();
    void ApplyChannel(int channel);
    float SnapshotDb(AudioGroup group) const;

    bool open_ = false;
    bool ownsDevice_ = true;
    std::string driver_;
    float soundDb_ = 0;
    float musicDb_ = 0;
    float musicVolume_ = 1;
    std::vector<MixerSnapshot> snapshots_;
    MixerSnapshot from_{}, to_{};
    float transitionTime_ = 0, transitionLength_ = 0;
    std::vector<Channel> channels_;
    bool paused_ = false;
    ScopedConnection pauseConnection_;
};

}  // namespace tt
