// Sounds by kind: the player's volumes on the mixer, which calls respect the sound volume, the
// wait for a source that still plays, list indices past the end, the real sound files, and the
// music loops baked by the build.
#include "gamecore/sfx/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "gamecore/data/MainGameData.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/MainGameEntity.h"
#include "gamecore/model/impl/IDefaultPlayerStateGenerator.h"
#include "gamecore/model/settings/SettingsEntity.h"
#include "gamecore/saves/SaveWorker.h"
#include "tests/engine/EngineFixture.h"
#include "tests/gamecore/KernelTestSupport.h"

namespace tt {
namespace {

// Builds a player that has only the settings entity, with its save kept in memory, so the volumes
// can change without touching a real file.
struct SettingsOnlyPlayer final : IDefaultPlayerStateGenerator {
    void Generate(GamePlayer& player) override {
        player.InitSaveWorker(std::make_unique<SaveWorker>(
            std::make_unique<test::PassThroughEncoder>(),
            std::make_unique<test::MemoryFileWorker>(std::make_shared<test::MemoryDisk>(), "pl")));
        player.AddEntity(std::make_unique<SettingsEntity>());
    }
};

constexpr EnumID kOpenMenu{104};  // one sound
constexpr EnumID kMerge{205};     // a list of two
constexpr EnumID kUnknown{999};

// Sets up an AudioManager over the packaged sound data, with three sources and a mixer the tests
// can read back.
class AudioManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        data.Load(MainGameData::PackagedDataDir());
        player = std::make_unique<GamePlayer>(generator, clockEntity);
        settings = &player->GetOneEntity<SettingsEntity>();
        GameObject* object = GameObject::Create("Audio");
        // Inactive while sources, tracks and data are put in place; activation and the first frame
        // come after Construct, when the manager can find them.
        object->SetActive(false);
        audio = &object->AddComponent<AudioManager>();
        // The order gives the source indices used below: 0 for Sound, 1 for Interface, 2 for
        // Music.
        for (const char* name : {"Sound", "Interface", "Music"})
            audio->sources.push_back(&GameObject::Create(name, object)->AddComponent<AudioSource>());
        audio->sources[2]->SetGroup(AudioGroup::Music);
        // The last name has no file behind it, for the test of a track that cannot be loaded.
        audio->musicTracks = {"music/home.ogg", "music/level.ogg", "music/missing.ogg"};
        audio->Construct(&data, player.get(), &assets);
        object->SetActive(true);
        Frame();  // starts, finds the settings
    }
    float Db(const char* parameter) const {
        // Starts at a level that no volume here produces (they give 0 down to -60), so a parameter
        // the mixer does not know fails the comparison.
        float db = 1;
        mixer.GetFloat(parameter, db);
        return db;
    }

    test::ClockScope clock;
    AudioMixer mixer;
    AssetDatabase assets;
    MainGameData data;
    SettingsOnlyPlayer generator;
    MainGameEntity clockEntity;
    // Declared after the generator and the clock entity it is built with, so it is destroyed
    // before them.
    std::unique_ptr<GamePlayer> player;
    SettingsEntity* settings = nullptr;
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, VolumesSetTheMixerInDecibels) {
    // The level runs in a straight line from -60 dB to 0 dB: (volume - 1) * 60, so 0.25 gives -45.
    const std::pair<float, float> cases[] = {{1, 0}, {0.5f, -30}, {0.25f, -45}, {0, -60}};
    for (const auto& [volume, db] : cases) {
        settings->UpdateMusicVolume(volume);
        settings->UpdateSoundVolume(volume);
        EXPECT_FLOAT_EQ(Db("VolumeMusic"), db) << volume;
        EXPECT_FLOAT_EQ(Db("VolumeSound"), db) << volume;
    }
}

TEST_F(AudioManagerTest, SilencedSoundsSkipThePlainCallsButNotTheIndexedOne) {
    settings->UpdateSoundVolume(0);
    audio->PlayClip(kOpenMenu, 0);
    audio->PlayOneShotClip(kOpenMenu, 0);
    EXPECT_EQ(audio->PlayedCount(), 0);
    // The arguments are kind, source, then index in the list. It counts as played even at volume
    // 0, so callers of the indexed call have to check the volume themselves if they want silence
    // respected.
    audio->PlayClipByIndex(kMerge, 0, 1);
    EXPECT_EQ(audio->PlayedCount(), 1);
    EXPECT_EQ(audio->LastPlayed(), "sounds/device-added.oga");
}

TEST_F(AudioManagerTest, NothingPlaysPastTheListOrForAnUnknownKindOrSource) {
    // Valid indices are 0 and 1, so 2 is the first one past the end.
    audio->PlayClipByIndex(kMerge, 0, 2);  // the list has two
    audio->PlayClipByIndex(kMerge, 0, -1);
    audio->PlayClip(kUnknown, 0);
    audio->PlayRandomClip(kOpenMenu, 0);  // a single sound, no list
    audio->PlayClip(kOpenMenu, 7);        // no such source
    EXPECT_EQ(audio->PlayedCount(), 0);
}

TEST_F(AudioManagerTest, WaitingForASourceThatStillPlaysDoesNotRestartIt) {
    audio->PlayClip(kOpenMenu, 1);
    ASSERT_EQ(audio->PlayedCount(), 1);  // the file loaded and plays
    ASSERT_TRUE(audio->sources[1]->IsPlaying());
    // With the wait flag set, a busy source makes the call do nothing; with false, below, the
    // sound starts again and is counted.
    audio->PlayClip(kOpenMenu, 1, true);
    EXPECT_EQ(audio->PlayedCount(), 1);
    audio->PlayClip(kOpenMenu, 1, false);
    EXPECT_EQ(audio->PlayedCount(), 2);
    audio->PlayRandomClip(kMerge, 2);
    EXPECT_EQ(audio->PlayedCount(), 3);
}

TEST_F(AudioManagerTest, MusicLoopsOnTheMusicSourceUnderTheMusicLevel) {
    audio->PlayMusic(AudioManager::HomeMusic);
    ASSERT_EQ(audio->PlayingMusic(), AudioManager::HomeMusic);  // the baked file loads and streams
    EXPECT_TRUE(mixer.IsMusicPlaying());
    EXPECT_TRUE(audio->sources[2]->Loop());
    audio->PlayMusic(AudioManager::HomeMusic);  // already playing: goes on
    EXPECT_EQ(audio->PlayingMusic(), AudioManager::HomeMusic);
    audio->PlayMusic(AudioManager::LevelMusic);
    EXPECT_EQ(audio->PlayingMusic(), AudioManager::LevelMusic);

    settings->UpdateMusicVolume(0.25f);
    // 0.25 is -45 dB on the scale tested above; the check compares the resulting gain of the
    // group.
    EXPECT_FLOAT_EQ(mixer.GroupGain(AudioGroup::Music), AudioMixer::DbToGain(-45));
    EXPECT_FLOAT_EQ(mixer.GroupGain(AudioGroup::Sound), 1);  // the sounds keep their level

    Application::NotifyPause(true);  // in the background the music holds still
    EXPECT_TRUE(mixer.IsPaused());
    // A pause keeps the track number, so the same music goes on after the return; only a stop sets
    // it to -1.
    EXPECT_EQ(audio->PlayingMusic(), AudioManager::LevelMusic);
    Application::NotifyPause(false);
    EXPECT_FALSE(mixer.IsPaused());

    audio->StopPlay(2);
    EXPECT_EQ(audio->PlayingMusic(), -1);
    EXPECT_FALSE(mixer.IsMusicPlaying());
}

TEST_F(AudioManagerTest, AMissingOrUnknownTrackStopsTheMusic) {
    audio->PlayMusic(AudioManager::HomeMusic);
    // Makes sure music really plays first; otherwise the -1 below could mean that it never
    // started.
    ASSERT_EQ(audio->PlayingMusic(), AudioManager::HomeMusic);
    audio->PlayMusic(2);  // listed, but no such file
    EXPECT_EQ(audio->PlayingMusic(), -1);
    EXPECT_FALSE(mixer.IsMusicPlaying());
    audio->PlayMusic(AudioManager::LevelMusic);
    // Past the end of the three listed tracks; it stops the level music started just before
    // instead of leaving it on.
    audio->PlayMusic(9);
    EXPECT_EQ(audio->PlayingMusic(), -1);
}

}  // namespace
}  // namespace tt
