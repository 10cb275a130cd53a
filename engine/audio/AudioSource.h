#pragma once
// Plays sounds through the process's AudioMixer in the sound or music group. Play replaces what
// the source plays; PlayOneShot overlaps it. A source with a `music` track streams it as the
// mixer's one music track instead. Silent (but working) when the mixer has no device.
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace tt {

template <typename T>
class FieldTable;
class AudioClip;
class MusicClip;

class AudioSource : public Component {
public:
    static void Describe(FieldTable<AudioSource>& table);

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    void SetMusic(std::shared_ptr<const MusicClip> music) { music_ = std::move(music); }
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    AudioGroup Group() const { return group_; }
    void SetGroup(AudioGroup group) { group_ = group; }

    void Play();
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    void Stop();
    // The source's own sound (not one-shots) is playing.
    bool IsPlaying() const;

protected:
    void Start() override;
    void OnDisable() override;

private:
    std::shared_ptr<const AudioClip> clip_;
    std::shared_ptr<const MusicClip> music_;
    float volume_ = 1;
    bool loop_ = false;
    bool playOnStart_ = false;
    AudioGroup group_ = AudioGroup::Sound;
    PlaybackId playing_;
    bool musicPlaying_ = false;
};

}  // namespace tt
