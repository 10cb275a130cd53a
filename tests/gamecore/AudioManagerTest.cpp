// Sounds by kind: the player's volumes on the mixer, which calls respect the sound volume, the
// wait for a source that still plays, list indices past the end, and the real sound files.
#include "gamecore/sfx/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSource.h"
#include "gamecore/model/MainGameEntity.h"
#include "gamecore/model/settings/SettingsEntity.h"
#include "gamecore/saves/SaveWorker.h"
#include "tests/engine/EngineFixture.h"
#include "tests/gamecore/KernelTestSupport.h"

namespace tt {
namespace {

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

class AudioManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        data.Load(MainGameData::PackagedDataDir());
        player = std::make_unique<GamePlayer>(generator, clockEntity);
        settings = &player->GetOneEntity<SettingsEntity>();
        GameObject* object = GameObject::Create("Audio");
        object->SetActive(false);
        audio = &object->AddComponent<AudioManager>();
        for (const char* name : {"Sound", "Interface", "Music"})
            audio->sources.push_back(&GameObject::Create(name, object)->AddComponent<AudioSource>());
        audio->Construct(&data, player.get(), &assets);
        object->SetActive(true);
        Frame();  // starts, finds the settings
    }
    float Db(const char* parameter) const {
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
    std::unique_ptr<GamePlayer> player;
    SettingsEntity* settings = nullptr;
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, VolumesSetTheMixerInDecibels) {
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
    audio->PlayClipByIndex(kMerge, 0, 1);
    EXPECT_EQ(audio->PlayedCount(), 1);
    EXPECT_EQ(audio->LastPlayed(), "sounds/device-added.oga");
}

TEST_F(AudioManagerTest, NothingPlaysPastTheListOrForAnUnknownKindOrSource) {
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
    audio->PlayClip(kOpenMenu, 1, true);
    EXPECT_EQ(audio->PlayedCount(), 1);
    audio->PlayClip(kOpenMenu, 1, false);
    EXPECT_EQ(audio->PlayedCount(), 2);
    audio->PlayRandomClip(kMerge, 2);
    EXPECT_EQ(audio->PlayedCount(), 3);
}

}  // namespace
}  // namespace tt
