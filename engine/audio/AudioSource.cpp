/*
 * Plays one clip or music track through the process's current mixer, and plays nothing while there
 * is none. Play stops the source's earlier playback before starting another; playing_ or
 * musicPlaying_ remembers what a later Stop or IsPlaying refers to.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicClip.h"
#include "engine/templates/FieldTable.h"

namespace tt {

void AudioSource::Describe(FieldTable<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip_);
    t.Field("music", &AudioSource::music_);
    // Goes through the setter so that a value from a template is clamped too.
    t.Field("volume", &AudioSource::SetVolume);
    t.Field("loop", &AudioSource::loop_);
    t.Field("playOnStart", &AudioSource::playOnStart_);
    t.Enum("group", &AudioSource::group_, {{"sound", AudioGroup::Sound}, {"music", AudioGroup::Music}});
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioMixer* mixer = AudioMixer::Current()) mixer->SetVolume(playing_, volume_);
}

void AudioSource::Play() {
    AudioMixer* mixer = AudioMixer::Current();
    if (!mixer) return;
    Stop();
    // Music wins when both are set.
    if (music_) {
        musicPlaying_ = mixer->PlayMusic(*music_, loop_, volume_);
        return;
    }
    if (clip_) playing_ = mixer->Play(*clip_, group_, volume_, loop_);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    // The id is dropped, so Stop and SetVolume do not reach a one-shot.
    if (AudioMixer* mixer = AudioMixer::Current()) mixer->Play(clip, group_, volume_ * volumeScale, false);
}

void AudioSource::Stop() {
    AudioMixer* mixer = AudioMixer::Current();
    if (!mixer) return;
    mixer->Stop(playing_);
    playing_ = {};
    // The mixer has one music track, so a source stops it only after starting it itself.
    if (musicPlaying_) mixer->StopMusic();
    musicPlaying_ = false;
}

bool AudioSource::IsPlaying() const {
    const AudioMixer* mixer = AudioMixer::Current();
    if (!mixer) return false;
    return musicPlaying_ ? mixer->IsMusicPlaying() : mixer->IsPlaying(playing_);
}

void AudioSource::Start() {
    if (playOnStart_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace tt
