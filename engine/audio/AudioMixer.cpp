/*
 * Plays sounds and one music track through SDL_mixer and keeps their volumes in step with the
 * group levels. The constructor uses a device that is already open or opens one; from then on
 * channels_ has an entry for each mixer channel at the same index. A changed parameter or snapshot
 * ends in ApplyVolumes, which works out each channel afresh from its own volume, the group
 * parameter and the snapshot blend. A playback is known by channel and generation, so an old id
 * does nothing once its channel is reused.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicClip.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace tt {
namespace {

AudioMixer* instance = nullptr;
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 64;

// Opening ALSA on a machine without sound cards prints pages of errors; skip straight to the dummy
// driver when there is plainly nothing to open.
bool PlainlyNoAudioDevice() {
    // An explicit choice of driver is left for SDL to try.
    if (std::getenv("SDL_AUDIODRIVER")) return false;
#ifdef __linux__
    namespace fs = std::filesystem;
    // A sound server can play without a local card, so its socket counts as a device.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        if (fs::exists(fs::path(runtime) / "pulse" / "native") ||
            fs::exists(fs::path(runtime) / "pipewire-0"))
            return false;
    }
    std::ifstream cards("/proc/asound/cards");
    if (!cards) return true;
    std::string line;
    std::getline(cards, line);
    return line.find("no soundcards") != std::string::npos;
#else
    return false;
#endif
}

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
    // Undone so that the next attempt starts the subsystem afresh and picks its driver again.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

AudioMixer::AudioMixer() {
    pauseConnection_ = Application::onPause.Subscribe([this](bool paused) { SetPaused(paused); });
    int frequency = 0, channelCount = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channelCount) != 0) {
        // The host opened the device already: mix on it, leave closing to the host.
        open_ = true;
        ownsDevice_ = false;
        driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
        // Passing -1 only asks for the count. A host with 8 channels is raised to 16 and one with
        // 24 keeps 24, so none of its channels is cut.
        channels_.resize(static_cast<std::size_t>(std::max(Mix_AllocateChannels(-1), kInitialChannels)));
        Mix_AllocateChannels(static_cast<int>(channels_.size()));
        instance = this;
        return;
    }
    bool opened = false;
    if (!PlainlyNoAudioDevice()) opened = OpenDevice();
    if (!opened) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        opened = OpenDevice();
    }
    if (!opened) {
        log::Warning("audio: no device could be opened ({}); sounds are off", Mix_GetError());
        // Still becomes the current mixer: with open_ false it keeps levels and snapshots but
        // plays nothing.
        instance = this;
        return;
    }
    open_ = true;
    driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    Mix_AllocateChannels(kInitialChannels);
    channels_.resize(kInitialChannels);
    if (driver_ == "dummy") log::Info("audio: no sound device, playing silently");
    instance = this;
}

AudioMixer::~AudioMixer() {
    if (instance == this) instance = nullptr;
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // A host's device is silenced but stays open.
    if (!ownsDevice_) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioMixer* AudioMixer::Current() {
    return instance;
}

float AudioMixer::DbToGain(float db) {
    if (db <= kSilentDb) return 0.0f;
    // -20 dB gives 10^-1 = 0.1; levels above 0 dB are capped at 1, so nothing is amplified.
    return std::min(1.0f, std::pow(10.0f, db / 20.0f));
}

bool AudioMixer::SetFloat(std::string_view name, float db) {
    if (name == "VolumeSound")
        soundDb_ = db;
    else if (name == "VolumeMusic")
        musicDb_ = db;
    else
        return false;
    ApplyVolumes();
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& db) const {
    if (name == "VolumeSound")
        db = soundDb_;
    else if (name == "VolumeMusic")
        db = musicDb_;
    else
        return false;
    return true;
}

void AudioMixer::SetSnapshots(std::vector<MixerSnapshot> snapshots) {
    snapshots_ = std::move(snapshots);
    // The first snapshot applies at once; with none, both ends are 0 dB and change nothing.
    from_ = to_ = snapshots_.empty() ? MixerSnapshot{} : snapshots_.front();
    transitionTime_ = transitionLength_ = 0;
    ApplyVolumes();
}

bool AudioMixer::TransitionToSnapshot(int index, float seconds) {
    if (index < 0 || index >= static_cast<int>(snapshots_.size())) return false;
    // Start from wherever a running transition has got to.
    from_ = {"", SnapshotDb(AudioGroup::Sound), SnapshotDb(AudioGroup::Music)};
    // Set only after from_, whose levels are worked out from the old to_ and times.
    to_ = snapshots_[static_cast<std::size_t>(index)];
    transitionLength_ = std::max(seconds, 0.0f);
    transitionTime_ = 0;
    ApplyVolumes();
    return true;
}

void AudioMixer::Update(float seconds) {
    if (transitionTime_ >= transitionLength_) return;
    transitionTime_ = std::min(transitionLength_, transitionTime_ + seconds);
    ApplyVolumes();
}

float AudioMixer::SnapshotDb(AudioGroup group) const {
    const float from = group == AudioGroup::Sound ? from_.soundDb : from_.musicDb;
    const float to = group == AudioGroup::Sound ? to_.soundDb : to_.musicDb;
    // A zero length gives the target at once and keeps the division below from dividing by zero.
    if (transitionLength_ <= 0) return to;
    // From 0 to -20 dB, 0.5 s into 2 s: 0 + -20 * 0.25 = -5 dB.
    return from + (to - from) * (transitionTime_ / transitionLength_);
}

float AudioMixer::GroupGain(AudioGroup group) const {
    const float parameter = group == AudioGroup::Sound ? soundDb_ : musicDb_;
    // Decibels add where gains multiply: -6 plus -14 is -20 dB, a gain of 0.1.
    return DbToGain(parameter + SnapshotDb(group));
}

void AudioMixer::ApplyChannel(int channel) {
    const Channel& c = channels_[static_cast<std::size_t>(channel)];
    // Volume 0.5 at gain 0.1 gives 128 * 0.05 = 6.4, rounded to 6.
    Mix_Volume(channel, static_cast<int>(std::lround(MIX_MAX_VOLUME * std::clamp(c.volume, 0.0f, 1.0f) *
                                                     GroupGain(c.group))));
}

void AudioMixer::ApplyVolumes() {
    if (!open_) return;
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i) ApplyChannel(i);
    Mix_VolumeMusic(
        static_cast<int>(std::lround(MIX_MAX_VOLUME * musicVolume_ * GroupGain(AudioGroup::Music))));
}

PlaybackId AudioMixer::Play(const AudioClip& clip, AudioGroup group, float volume, bool loop) {
    if (!open_ || !clip.Chunk()) return {};
    int channel = -1;
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        if (!Mix_Playing(i)) {
            channel = i;
            break;
        }
    if (channel < 0 && channels_.size() < static_cast<std::size_t>(kMaxChannels)) {
        // The old size is the first new index. Doubling takes 16 to 32 and then to 64, the limit;
        // channels_ and the mixer's own channels grow together.
        channel = static_cast<int>(channels_.size());
        channels_.resize(std::min<std::size_t>(channels_.size() * 2, kMaxChannels));
        Mix_AllocateChannels(static_cast<int>(channels_.size()));
    }
    if (channel < 0) return {};  // every channel busy: the sound is dropped, as mixers do
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    // Makes ids of the channel's earlier playback stale.
    ++c.generation;
    c.group = group;
    c.volume = volume;
    // Comes before the start, or the sound would begin at the volume of the channel's last user.
    ApplyChannel(channel);
    // The count is of repeats: 0 plays once, -1 loops for ever.
    if (Mix_PlayChannel(channel, clip.Chunk(), loop ? -1 : 0) < 0) return {};
    return {channel, c.generation};
}

void AudioMixer::Stop(PlaybackId id) {
    if (IsPlaying(id)) Mix_HaltChannel(id.channel);
}

bool AudioMixer::IsPlaying(PlaybackId id) const {
    if (!open_ || id.channel < 0 || id.channel >= static_cast<int>(channels_.size())) return false;
    // SDL_mixer counts a paused channel as playing, so ids stay good while the application is in
    // the background.
    return channels_[static_cast<std::size_t>(id.channel)].generation == id.generation &&
           Mix_Playing(id.channel);
}

void AudioMixer::SetVolume(PlaybackId id, float volume) {
    if (!IsPlaying(id)) return;
    channels_[static_cast<std::size_t>(id.channel)].volume = volume;
    ApplyChannel(id.channel);
}

bool AudioMixer::PlayMusic(const MusicClip& music, bool loop, float volume) {
    if (!open_ || !music.Music()) return false;
    musicVolume_ = volume;
    ApplyVolumes();
    // Here the count is of plays, not repeats, so 1 plays once.
    return Mix_PlayMusic(music.Music(), loop ? -1 : 1) == 0;
}

void AudioMixer::StopMusic() {
    if (open_) Mix_HaltMusic();
}

void AudioMixer::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Recorded even when closed, so IsPaused still follows the application.
    paused_ = paused;
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

bool AudioMixer::IsMusicPlaying() const {
    return open_ && Mix_PlayingMusic();
}

}  // namespace tt
