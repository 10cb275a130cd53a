/*
 * Plays sounds by kind on indexed sources and loops music on one of them. A sound call picks its
 * source, gets a path from the data's sound table and ends in PlayOn, which loads the clip through
 * a cache; music has its own cache and keeps track of the current loop. Construct supplies the
 * data, player and assets, and until the data and assets are there sound calls do nothing. A
 * routine begun in Start waits for the player, then ties the mixer levels to the saved volumes.
 */
#include "gamecore/sfx/AudioManager.h"

#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "gamecore/data/MainGameData.h"
#include "gamecore/flysystem/FlyCoins.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/SRandom.h"
#include "gamecore/model/settings/SettingsEntity.h"

namespace tt {

void AudioManager::Snapshot::Describe(FieldTable<Snapshot>& t) {
    t.Field("name", &Snapshot::name);
    t.Field("soundDb", &Snapshot::soundDb);
    t.Field("musicDb", &Snapshot::musicDb);
}

void AudioManager::Describe(FieldTable<AudioManager>& t) {
    t.Field("sources", &AudioManager::sources);
    t.Field("playObjects", &AudioManager::playObjects);
    t.Field("snapshots", &AudioManager::snapshots);
    t.Field("musicTracks", &AudioManager::musicTracks);
    t.Field("musicSource", &AudioManager::musicSource);
}

// Stores plain pointers and takes no ownership. The player may still be null when Start runs,
// because WaitForPlayer checks player_ again until it is set.
void AudioManager::Construct(MainGameData* data, GamePlayer* player, AssetDatabase* assets) {
    data_ = data;
    player_ = player;
    assets_ = assets;
}

void AudioManager::OnDestroy() {
    // Clears the registration only if it is still this manager's, so one registered later by
    // another manager survives.
    if (FlyCoins::GetAudioManager() == this) FlyCoins::SetAudioManager(nullptr);
}

void AudioManager::Start() {
    FlyCoins::SetAudioManager(this);  // the reward flights' arrival sounds
    // A scene without snapshots leaves the mixer's own list alone.
    if (AudioMixer* mixer = AudioMixer::Current(); mixer && !snapshots.empty()) {
        std::vector<MixerSnapshot> list;
        for (const Snapshot& s : snapshots) list.push_back({s.name, s.soundDb, s.musicDb});
        mixer->SetSnapshots(std::move(list));
    }
    StartRoutine(WaitForPlayer());
}

Routine AudioManager::WaitForPlayer() {
    Until hasPlayer([this] { return player_ != nullptr; });
    // Skips the wait when the player is already there, so the volumes are not held back for it.
    if (!player_) co_await hasPlayer;
    std::vector<SettingsEntity*> settings = player_->GetList<SettingsEntity>();
    // Without a settings entity the mixer levels stay untouched and SoundVolume goes on returning
    // 1.
    if (settings.empty()) co_return;
    settingsEntity_ = settings.front();
    Connections().Add(settingsEntity_->onChangeVolumeSound.Subscribe([this] { ChangeVolumeSound(); }));
    Connections().Add(settingsEntity_->onChangeVolumeMusic.Subscribe([this] { ChangeVolumeMusic(); }));
    // The saved volumes may have been restored before we listened: apply them once now.
    ChangeVolumeSound();
    ChangeVolumeMusic();
}

void AudioManager::ChangeVolumeSound() {
    // Also runs before any mixer or settings exist, in which case it does nothing.
    if (AudioMixer* mixer = AudioMixer::Current(); mixer && settingsEntity_)
        mixer->SetFloat("VolumeSound", VolumeToDb(settingsEntity_->SoundVolume()));
}

void AudioManager::ChangeVolumeMusic() {
    if (AudioMixer* mixer = AudioMixer::Current(); mixer && settingsEntity_)
        mixer->SetFloat("VolumeMusic", VolumeToDb(settingsEntity_->MusicVolume()));
}

float AudioManager::SoundVolume() const {
    // Full volume until the settings are found, so early sounds are not taken for muted.
    return settingsEntity_ ? settingsEntity_->SoundVolume() : 1.0f;
}

// Null for an index outside the list or for an empty slot, so callers must check. Negative values
// are caught before the cast, which would turn them into huge indexes.
AudioSource* AudioManager::Source(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= sources.size()) return nullptr;
    return sources[static_cast<std::size_t>(index)];
}

// Loads each path at most once and shares the clip afterwards. A failed load is stored as null, so
// its warning appears only once.
std::shared_ptr<const AudioClip> AudioManager::Clip(const std::string& path) {
    if (path.empty() || !assets_) return nullptr;
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    try {
        clip = assets_->Load<AudioClip>(path);
    } catch (const std::exception& e) {
        log::Warning("Sound {} could not be loaded: {}", path, e.what());
    }
    clips_[path] = clip;  // a failure is not retried every time
    return clip;
}

bool AudioManager::CanStart(AudioSource& source, bool isWaitCompletePlaying) const {
    // Refuses only if the caller asked to wait and the source is still busy.
    return !(isWaitCompletePlaying && source.IsPlaying());
}

// The common end of the sound calls. An unloadable clip returns before anything changes: the
// source keeps what it has, and the count and last path stay as they were.
void AudioManager::PlayOn(AudioSource& source, const std::string& path, bool oneShot) {
    std::shared_ptr<const AudioClip> clip = Clip(path);
    if (!clip) return;
    if (oneShot) {
        source.PlayOneShot(*clip);
    } else {
        source.SetClip(clip);
        source.Play();
    }
    ++played_;
    lastPlayed_ = path;
}

void AudioManager::PlayOneShotClip(EnumID clipType, int index) {
    AudioSource* source = Source(index);
    // Checked before the table lookup, so a muted sound is neither loaded nor counted.
    if (!source || !data_ || SoundVolume() <= 0) return;
    PlayOn(*source, data_->GetSfxData().GetClip(clipType), true);
}

void AudioManager::PlayClip(EnumID clipType, int index, bool isWaitCompletePlaying) {
    AudioSource* source = Source(index);
    if (!source || !data_ || !CanStart(*source, isWaitCompletePlaying) || SoundVolume() <= 0) return;
    PlayOn(*source, data_->GetSfxData().GetClip(clipType), false);
}

void AudioManager::PlayRandomClip(EnumID clipType, int index, bool isWaitCompletePlaying) {
    AudioSource* source = Source(index);
    if (!source || !data_ || !CanStart(*source, isWaitCompletePlaying)) return;
    const std::vector<std::string>* list = data_->GetSfxData().GetClips(clipType);
    if (!list || list->empty()) return;
    // Relies on Range leaving out its upper bound: for a list of three the index must be 0, 1 or
    // 2.
    PlayOn(*source,
           (*list)[static_cast<std::size_t>(SRandom::Range(0, static_cast<std::int32_t>(list->size())))],
           false);
}

void AudioManager::PlayClipByIndex(EnumID clipType, int index, int indexClip, bool isWaitCompletePlaying) {
    AudioSource* source = Source(index);
    if (!source || !data_ || !CanStart(*source, isWaitCompletePlaying)) return;
    const std::vector<std::string>* list = data_->GetSfxData().GetClips(clipType);
    // For a list of three, indexClip 0 to 2 plays and 3 or -1 does nothing, leaving the source as
    // it was.
    if (!list || indexClip < 0 || static_cast<std::size_t>(indexClip) >= list->size()) return;
    PlayOn(*source, (*list)[static_cast<std::size_t>(indexClip)], false);
}

void AudioManager::StopPlay(int index) {
    if (AudioSource* source = Source(index)) source->Stop();
}

void AudioManager::TransitionToSnapshot(int index, float time) {
    if (AudioMixer* mixer = AudioMixer::Current()) mixer->TransitionToSnapshot(index, time);
}

void AudioManager::ActivePlayObject(bool isActive, int index) {
    // An index outside the list is ignored, as is an empty slot.
    if (index < 0 || static_cast<std::size_t>(index) >= playObjects.size()) return;
    if (GameObject* object = playObjects[static_cast<std::size_t>(index)]) object->SetActive(isActive);
}

// Tries to stream the track first and loads it decoded only if that throws. The returned pointer
// leads into music_, a std::map, so adding other tracks later does not invalidate it.
const AudioManager::MusicTrack* AudioManager::Music(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= musicTracks.size() || !assets_) return nullptr;
    auto it = music_.find(track);
    if (it == music_.end()) {
        const std::string& path = musicTracks[static_cast<std::size_t>(track)];
        MusicTrack loaded;
        try {
            loaded.stream = assets_->Load<MusicClip>(path);
        } catch (const std::exception& stream) {
            // A build whose mixer cannot stream the format (the browser's) plays the loop decoded.
            try {
                loaded.decoded = assets_->Load<AudioClip>(path);
                log::Info("Music {} plays decoded: {}", path, stream.what());
            } catch (const std::exception& e) {
                log::Warning("Music {} could not be loaded: {}", path, e.what());
            }
        }
        it = music_.emplace(track, std::move(loaded)).first;  // a failure is not retried every time
    }
    // An entry with neither form is a remembered failure and gives null.
    return it->second.stream || it->second.decoded ? &it->second : nullptr;
}

void AudioManager::PlayMusic(int track) {
    AudioSource* source = Source(musicSource);
    if (!source) return;
    // musicTrack_ alone is not enough: the source may have been stopped since, and then the same
    // track must start again.
    if (track == musicTrack_ && source->IsPlaying()) return;
    // Loaded before the stop, so the old music goes on during the load.
    const MusicTrack* music = Music(track);
    source->Stop();
    // Reset first, so a track that cannot be loaded leaves "none" and not the old number.
    musicTrack_ = -1;
    if (!music) return;
    // One of the two is null here. Both are set, so that neither form of the previous track is
    // left on the source.
    source->SetMusic(music->stream);
    source->SetClip(music->decoded);
    source->SetLoop(true);
    source->Play();
    musicTrack_ = track;
    // Only for the log line; stays 0 when there is no mixer.
    float db = 0;
    if (AudioMixer* mixer = AudioMixer::Current()) mixer->GetFloat("VolumeMusic", db);
    log::Info("Music: {} at {} dB", musicTracks[static_cast<std::size_t>(track)], std::lround(db));
}

int AudioManager::PlayingMusic() const {
    AudioSource* source = Source(musicSource);
    // StopPlay can stop the music source without resetting musicTrack_, so the source is asked as
    // well.
    return source && source->IsPlaying() ? musicTrack_ : -1;
}

}  // namespace tt
