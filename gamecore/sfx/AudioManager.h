#pragma once
// Sounds by kind: callers name a sound kind (an interface sound, a gameplay sound) and a source
// by its index; the data's sound table gives the file. The player's sound and music volumes
// (fractions, from the settings entity) set the mixer's two levels: (1 - volume) * -60 dB.
// Music: the scene lists its loops (`musicTracks`, the home screen's first, the level's second);
// PlayMusic streams one on the music source, which the music level alone controls (decoded whole
// and looped where the mixer cannot stream the format, as in the browser).
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "gamecore/data/EnumID.h"

namespace tt {

template <typename T>
class FieldTable;
class AssetDatabase;
class AudioClip;
class AudioSource;
class MusicClip;
class GameObject;
class GamePlayer;
class MainGameData;
class SettingsEntity;

class AudioManager : public Component {
public:
    static void Describe(FieldTable<AudioManager>& table);

    // A snapshot as the scene describes it: how many decibels each group is lowered by.
    struct Snapshot {
        static void Describe(FieldTable<Snapshot>& table);
        std::string name;
        float soundDb = 0;
        float musicDb = 0;
    };

    std::vector<AudioSource*> sources;
    std::vector<GameObject*> playObjects;
    std::vector<Snapshot> snapshots;
    std::vector<std::string> musicTracks;  // asset paths
    int musicSource = 2;                   // the index in `sources` that plays them

    static constexpr int HomeMusic = 0;
    static constexpr int LevelMusic = 1;

    void Construct(MainGameData* data, GamePlayer* player, AssetDatabase* assets);

    // Overlaps whatever the source plays. Nothing at sound volume 0.
    void PlayOneShotClip(EnumID clipType, int index);
    // Replaces what the source plays (unless it still plays and isWaitCompletePlaying). Nothing at
    // sound volume 0.
    void PlayClip(EnumID clipType, int index, bool isWaitCompletePlaying = false);
    // A random sound of the kind's list, whatever the volume.
    void PlayRandomClip(EnumID clipType, int index, bool isWaitCompletePlaying = false);
    // The list's sound at indexClip (nothing past its end), whatever the volume.
    void PlayClipByIndex(EnumID clipType, int index, int indexClip, bool isWaitCompletePlaying = false);
    void StopPlay(int index);
    void TransitionToSnapshot(int index, float time);
    void ActivePlayObject(bool isActive, int index);
    // Loops musicTracks[track] on the music source; a track that already plays goes on undisturbed.
    // An unknown or unreadable track stops the music (a reason is logged once).
    void PlayMusic(int track);
    // The track playing, -1 for none.
    int PlayingMusic() const;

    template <typename E>
    requires std::is_enum_v<E>
    void PlayOneShotClip(E clipType, int index) { PlayOneShotClip(EnumID::Parse(clipType), index); }
    template <typename E>
    requires std::is_enum_v<E>
    void PlayClip(E clipType, int index, bool isWaitCompletePlaying = false) {
        PlayClip(EnumID::Parse(clipType), index, isWaitCompletePlaying);
    }

    // The mixer level for a volume fraction: 1 -> 0 dB, 0.5 -> -30 dB, 0 -> -60 dB.
    static float VolumeToDb(float volume) { return (1.0f - volume) * -60.0f; }
    // Sounds played (or started) so far; for tests and the log.
    int PlayedCount() const { return played_; }
    const std::string& LastPlayed() const { return lastPlayed_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Routine WaitForPlayer();
    void ChangeVolumeSound();
    void ChangeVolumeMusic();
    float SoundVolume() const;
    AudioSource* Source(int index) const;
    std::shared_ptr<const AudioClip> Clip(const std::string& path);
    struct MusicTrack {
        std::shared_ptr<const MusicClip> stream;
        std::shared_ptr<const AudioClip> decoded;  // when it cannot be streamed
    };
    const MusicTrack* Music(int track);
    bool CanStart(AudioSource& source, bool isWaitCompletePlaying) const;
    void PlayOn(AudioSource& source, const std::string& path, bool oneShot);

    MainGameData* data_ = nullptr;
    GamePlayer* player_ = nullptr;
    AssetDatabase* assets_ = nullptr;
    SettingsEntity* settingsEntity_ = nullptr;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::map<int, MusicTrack> music_;
    int musicTrack_ = -1;
    int played_ = 0;
    std::string lastPlayed_;
};

}  // namespace tt
