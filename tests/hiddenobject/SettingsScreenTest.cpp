// The settings popup on the real templates and the real player: its sliders and switches reach the
// settings entity and the mixer and come back after a restart, the notification switch asks the
// device and shows its answer, a language choice renders visible texts again, and the back key
// presses the top screen's back button (closing a popup, pausing a level) and nothing else.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/host/Engine.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "gamecore/data/notifications/INotificationPermission.h"
#include "gamecore/localization/LocaleData.h"
#include "gamecore/model/settings/SettingsEntity.h"
#include "gamecore/screensystem/EntityResources.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/screensystem/ScreensFactory.h"
#include "gamecore/sfx/AudioManager.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/ui/LocalizedText.h"
#include "gamecore/util/vibrations/VibrationData.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/levels/LevelComponents.h"
#include "hiddenobject/ui/screens/EndScreenComponents.h"
#include "hiddenobject/ui/screens/LangUIItem.h"
#include "hiddenobject/ui/screens/SettingsComponents.h"
#include "hiddenobject/ui/screens/SettingsScreen.h"
#include "hiddenobject/ui/screens/SettingsSwitch.h"
#include "screencore/ScreenCoreComponents.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/screens/BackKey.h"
#include "tests/common/ScreenSceneTest.h"

namespace tt {
namespace {

namespace fs = std::filesystem;

constexpr int kSettingsGame = 118;
constexpr int kSettingsMenu = 117;
constexpr int kLevel = 106;
constexpr int kHome = 107;

class SettingsScreenTest : public test::ScreenSceneTest {
protected:
    void SetUp() override {
        ResetEngine();
        RegisterScreenCoreComponents(ComponentRegistry::Global());
        RegisterEndScreenComponents(ComponentRegistry::Global());
        RegisterLevelComponents(ComponentRegistry::Global());
        RegisterSettingsComponents(ComponentRegistry::Global());
        EntityResources::SetTemplateNamer([](EnumID id) { return ScreenTemplateName(id); });
        LocaleData::Instance().SwitchLanguage("en");
        VibrationData::SetIsOn(true);

        // The test's own screens first, then the game's templates and its generated art.
        fs::create_directories(folder / "own/templates/screens");
        MakeAssets({folder / "own"});
        mixer = std::make_unique<AudioMixer>();
        run = Start();
        MakeScene();
        backKey = &scene->AddComponent<BackKey>();
        StartScene();
    }
    void TearDown() override {
        LocaleData::Instance().SwitchLanguage("en");
        EntityResources::SetTemplateNamer(nullptr);
        ScreenSceneTest::TearDown();
        mixer.reset();
    }

    // Opens a screen and lets it start.
    BaseScreen& Open(int id, ScreenCloseCallback onClose = nullptr) {
        ScreenHelper::ShowScreen(EnumID(id), nullptr, std::move(onClose));
        Frame(2);
        BaseScreen* screen = root->FindScreen(EnumID(id));
        EXPECT_NE(screen, nullptr) << id;
        return *screen;
    }
    SettingsScreen& OpenSettings(int id = kSettingsGame) { return dynamic_cast<SettingsScreen&>(Open(id)); }
    int Top() const { return root->TopShowScreen().value; }
    float Mixer(const char* parameter) const {
        float db = 1;
        EXPECT_TRUE(mixer->GetFloat(parameter, db));
        return db;
    }
    // A screen of the test's own: optionally with a back button that runs `onBack`.
    void OwnScreen(int id, bool withBackButton) {
        std::ofstream(folder / "own/templates/screens" / (ScreenTemplateName(EnumID(id)) + ".json"))
            << R"({"name": "Own", "transform": {"type": "RectTransform"}, "components": [{"type": "BaseScreen", "screenIdentificator": )"
            << id << R"(}], "children": [{"name": "Pause", "transform": {"type": "RectTransform"},
                "components": [{"type": "Image"}, {"type": "Button"})"
            << (withBackButton ? R"(, {"type": "BackButton"})" : "") << "]}]}";
    }
    Button& OwnButton(int id) {
        return *root->FindScreen(EnumID(id))->GetGameObject().Find("Pause")->GetComponent<Button>();
    }

    std::unique_ptr<AudioMixer> mixer;
    BackKey* backKey = nullptr;
};

TEST_F(SettingsScreenTest, SlidersSetTheEntityAndTheMixerWhileDraggedAndSurviveARestart) {
    SettingsScreen& screen = OpenSettings();
    auto& settings = run->Entity<SettingsEntity>();
    EXPECT_TRUE(settings.IsPauseGame());
    ASSERT_TRUE(screen.soundVolumeSlider && screen.musicVolumeSlider && screen.vibroSwitch);
    // A first start: full volume, the mixer at 0 dB, vibration on.
    EXPECT_FLOAT_EQ(screen.soundVolumeSlider->Value(), 1);
    EXPECT_FLOAT_EQ(screen.musicVolumeSlider->Value(), 1);
    EXPECT_TRUE(screen.vibroSwitch->IsSelect());
    EXPECT_FLOAT_EQ(Mixer("VolumeSound"), 0);

    // Every value a drag passes reaches the mixer at once: (1 - v) * -60 dB.
    const struct {
        float volume;
        float db;
    } steps[] = {{0.75f, -15}, {0.5f, -30}, {0.25f, -45}, {0, -60}, {1, 0}, {0.4f, -36}};
    for (const auto& step : steps) {
        screen.musicVolumeSlider->SetValue(step.volume);
        EXPECT_FLOAT_EQ(settings.MusicVolume(), step.volume);
        EXPECT_FLOAT_EQ(Mixer("VolumeMusic"), step.db) << step.volume;
    }
    EXPECT_FLOAT_EQ(Mixer("VolumeSound"), 0);  // the other level stays
    screen.soundVolumeSlider->SetValue(0.1f);
    EXPECT_FLOAT_EQ(settings.SoundVolume(), 0.1f);
    EXPECT_FLOAT_EQ(Mixer("VolumeSound"), -54);
    screen.vibroSwitch->button->Press();
    EXPECT_FALSE(settings.IsVibro());
    EXPECT_FALSE(VibrationData::IsOn());

    screen.CloseMenu();
    Frame(40);
    EXPECT_EQ(Top(), 0);
    EXPECT_FALSE(settings.IsPauseGame());

    // The scene goes before its player, as at a real quit.
    SceneManager::Reset();
    run = Restart(std::move(run));
    auto& restored = run->Entity<SettingsEntity>();
    EXPECT_FLOAT_EQ(restored.SoundVolume(), 0.1f);
    EXPECT_FLOAT_EQ(restored.MusicVolume(), 0.4f);
    EXPECT_FALSE(restored.IsVibro());
    EXPECT_FALSE(restored.IsPauseGame());  // never saved
}

TEST_F(SettingsScreenTest, ControlsShowTheSavedStateWhenThePopupOpens) {
    auto& settings = run->Entity<SettingsEntity>();
    settings.UpdateSoundVolume(0);
    settings.UpdateMusicVolume(0.3f);
    settings.UpdateVibro(false);
    SettingsScreen& screen = OpenSettings(kSettingsMenu);
    EXPECT_FLOAT_EQ(screen.soundVolumeSlider->Value(), 0);
    EXPECT_FLOAT_EQ(screen.musicVolumeSlider->Value(), 0.3f);
    EXPECT_FALSE(screen.vibroSwitch->IsSelect());
    EXPECT_FALSE(screen.notificationSwitch->IsSelect());  // no notification service bound
    // Showing the saved values changes nothing.
    EXPECT_FLOAT_EQ(settings.MusicVolume(), 0.3f);
    screen.vibroSwitch->button->Press();
    EXPECT_TRUE(settings.IsVibro());
    // Without a notification service the switch opens nothing and waits for nothing.
    screen.notificationSwitch->button->Press();
    EXPECT_FALSE(screen.IsCheckWaitChangeNotification());
}

// The device's notification permission as the settings screen sees it.
struct DeviceNotifications : INotificationPermission {
    bool HasPermission() const override { return permission; }
    void OpenNotificationSettings() override { ++opened; }
    bool permission = false;
    int opened = 0;
};

TEST_F(SettingsScreenTest, NotificationSwitchAsksTheSystemAndShowsItsAnswerOnTheReturn) {
    DeviceNotifications device;
    container->BindInstance<INotificationPermission>(device);
    const auto comeBack = [this] {
        Application::NotifyPause(true);
        Application::NotifyPause(false);
        Frame();
    };
    {
        SettingsScreen& screen = OpenSettings(kSettingsMenu);
        ASSERT_NE(screen.notificationSwitch, nullptr);
        EXPECT_FALSE(screen.notificationSwitch->IsSelect());
        comeBack();  // nothing asked: nothing happens
        EXPECT_FALSE(screen.notificationSwitch->IsSelect());

        screen.notificationSwitch->button->Press();
        EXPECT_EQ(device.opened, 1);
        EXPECT_TRUE(screen.IsCheckWaitChangeNotification());
        // Still missing on the return: the switch stays shown as on, the wait ends.
        comeBack();
        EXPECT_TRUE(screen.notificationSwitch->IsSelect());
        EXPECT_FALSE(screen.IsCheckWaitChangeNotification());
        // Switching off opens nothing: only the system settings take the permission back.
        screen.notificationSwitch->button->Press();
        EXPECT_FALSE(screen.notificationSwitch->IsSelect());
        EXPECT_EQ(device.opened, 1);

        // Allowed this time: the return shows it on.
        screen.notificationSwitch->button->Press();
        device.permission = true;
        comeBack();
        EXPECT_TRUE(screen.notificationSwitch->IsSelect());
        EXPECT_EQ(device.opened, 2);
        screen.CloseMenu();
        Frame(40);
    }
    // Opened again with the permission given: on from the start, nothing opened.
    SettingsScreen& again = OpenSettings(kSettingsMenu);
    EXPECT_TRUE(again.notificationSwitch->IsSelect());
    EXPECT_EQ(device.opened, 2);
    again.CloseMenu();
    Frame(40);
}

TEST_F(SettingsScreenTest, ChoosingALanguageRendersVisibleTextsAgain) {
    // A text outside the popup, as the screen under it would have.
    GameObject* label = GameObject::Create("Label");
    label->UseTransform<RectTransform>();
    Text& shown = label->AddComponent<Text>();
    label->AddComponent<LocalizedText>().SetKey("btn_play");
    Frame();
    SettingsScreen& screen = OpenSettings();
    const Text* title =
        screen.GetGameObject().GetComponentInChildren<LocalizedText>()->GetGameObject().GetComponent<Text>();
    ASSERT_EQ(screen.LangItems().size(), LocaleData::Instance().UsagesLangKeys().size());
    EXPECT_EQ(shown.GetText(), "Play");
    const std::string englishTitle = title->GetText();

    LangUIItem* russian = nullptr;
    for (LangUIItem* item : screen.LangItems()) {
        EXPECT_EQ(item->GetToggle()->IsOn(), item->IsoKey() == "en") << item->IsoKey();
        if (item->IsoKey() == "ru") russian = item;
    }
    ASSERT_NE(russian, nullptr);
    EXPECT_EQ(russian->textName->GetText(), "Русский");  // each language by its own name

    russian->GetToggle()->SetIsOn(true);
    EXPECT_EQ(LocaleData::Instance().CurrentLangKey(), "ru");
    EXPECT_EQ(shown.GetText(), "Играть");
    EXPECT_NE(title->GetText(), englishTitle);
    EXPECT_EQ(screen.currentLangText.front()->GetText(), "Русский");
    for (LangUIItem* item : screen.LangItems()) EXPECT_EQ(item->GetToggle()->IsOn(), item == russian);
}

TEST_F(SettingsScreenTest, OnlyTheBackKeyDownCounts) {
    struct Case {
        Uint32 type;
        SDL_Keycode key;
        Uint8 repeat;
        bool back;
    };
    const Case cases[] = {
        {SDL_KEYDOWN, SDLK_ESCAPE, 0, true},  {SDL_KEYDOWN, SDLK_AC_BACK, 0, true},
        {SDL_KEYDOWN, SDLK_ESCAPE, 1, false},  // held: one press only
        {SDL_KEYUP, SDLK_ESCAPE, 0, false},   {SDL_KEYDOWN, SDLK_BACKSPACE, 0, false},
    };
    for (const Case& c : cases) {
        SDL_Event event{};
        event.type = c.type;
        event.key.keysym.sym = c.key;
        event.key.repeat = c.repeat;
        EXPECT_EQ(Engine::IsBackKey(event), c.back) << c.key << " " << c.type;
    }
}

TEST_F(SettingsScreenTest, BackKeyPausesALevelAndClosesThePopupAsItsCloseButtonWould) {
    OwnScreen(kLevel, true);
    int pauses = 0;
    // Shared: the last pause popup closes with the fixture, after this body.
    auto closes = std::make_shared<int>(0);
    Open(kLevel);
    ConnectionSet connections;
    connections.Add(OwnButton(kLevel).onClick.Subscribe([&pauses, closes] {
        ++pauses;
        ScreenHelper::ShowScreen(EnumID(kSettingsGame), nullptr, [closes](const std::any&) { ++*closes; });
    }));

    EXPECT_TRUE(backKey->Back());
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(Top(), kSettingsGame);
    EXPECT_FALSE(backKey->Back());  // the popup has not started yet
    Frame(2);
    auto& settings = dynamic_cast<SettingsScreen&>(*root->TopScreen());
    EXPECT_EQ(BackKey::BackButtonOf(settings), settings.closeButton);

    EXPECT_TRUE(backKey->Back());
    EXPECT_FALSE(backKey->Back());  // already closing: one close only
    Frame(40);
    EXPECT_EQ(Top(), kLevel);
    EXPECT_EQ(*closes, 1);
    EXPECT_EQ(pauses, 1);
    // Back in the level, the key pauses it again.
    EXPECT_TRUE(backKey->Back());
    EXPECT_EQ(pauses, 2);
}

TEST_F(SettingsScreenTest, BackKeyLeavesScreensWithoutABackButtonAlone) {
    OwnScreen(kHome, false);
    Open(kHome);
    EXPECT_FALSE(backKey->Back());
    EXPECT_EQ(Top(), kHome);

    // Nor does it act while a tutorial holds the input or the busy overlay shows.
    OwnScreen(kLevel, true);
    Open(kLevel);
    int pauses = 0;
    ConnectionSet connections;
    connections.Add(OwnButton(kLevel).onClick.Subscribe([&] { ++pauses; }));
    tutorial->IsTutorialProcess = true;
    EXPECT_FALSE(backKey->Back());
    tutorial->IsTutorialProcess = false;
    tutorial->BlockInput(true);
    EXPECT_FALSE(backKey->Back());
    tutorial->BlockInput(false);
    GameObject* busy = GameObject::Create("Busy");
    root->loading = busy;
    EXPECT_FALSE(backKey->Back());
    busy->SetActive(false);
    EXPECT_TRUE(backKey->Back());
    EXPECT_EQ(pauses, 1);
}

// The in-level pause's way on: restart and leave go through their confirmations, whose "stay"
// brings the player back to the running level.
class PauseWayOnTest : public SettingsScreenTest {
protected:
    void SetUp() override {
        SettingsScreenTest::SetUp();
        OwnScreen(kLevel, true);
        flow = &run->Entity<HiddenGameEntity>();
        flow->RunCurrentLevel();
        Open(kLevel);
        // What the in-level screen's pause button does.
        pausePress = OwnButton(kLevel).onClick.Subscribe([this] {
            flow->PauseTimer(false);
            ScreenHelper::ShowScreen(EnumID(kSettingsGame), nullptr,
                                     [this](const std::any&) { flow->RestoreTime(); });
        });
        ASSERT_TRUE(backKey->Back());
        Frame(2);
        pause = &dynamic_cast<SettingsScreen&>(*root->TopScreen());
        EXPECT_TRUE(TimerHeld());
    }
    bool TimerHeld() { return flow->Processor().FindAction(MainPlayEntity::LevelTimeActionKey).IsPauseTick; }
    // Presses a button and lets the popups close and open.
    void PressAndSettle(Button* button) {
        ASSERT_NE(button, nullptr);
        button->Press();
        Frame(60);
    }

    HiddenGameEntity* flow = nullptr;
    SettingsScreen* pause = nullptr;
    ScopedConnection pausePress;
};

TEST_F(PauseWayOnTest, ContinueResumesTheTimer) {
    PressAndSettle(pause->resumeButton);
    EXPECT_EQ(Top(), kLevel);
    EXPECT_FALSE(TimerHeld());
}

TEST_F(PauseWayOnTest, RestartAsksFirstAndStayingGoesBackToTheRunningLevel) {
    PressAndSettle(pause->restartButton);
    ASSERT_EQ(Top(), ToID(ScreenCoreIdentificator::Restart).value);
    EXPECT_TRUE(TimerHeld());  // still held while the player decides
    // Staying (the back key presses it) returns to the level, not to the busy slots.
    EXPECT_TRUE(backKey->Back());
    Frame(60);
    EXPECT_EQ(Top(), kLevel);
    EXPECT_FALSE(TimerHeld());
}

TEST_F(PauseWayOnTest, RestartingTakesAHeartAndRunsTheLevelAgain) {
    const int hearts = flow->CountHearts();
    PressAndSettle(pause->restartButton);
    BaseScreen* confirm = root->TopScreen();
    ASSERT_EQ(Top(), ToID(ScreenCoreIdentificator::Restart).value);
    PressAndSettle(confirm->GetGameObject().Find("Window/Continue")->GetComponent<Button>());
    EXPECT_EQ(Top(), kLevel);
    EXPECT_EQ(flow->CountHearts(), hearts - 1);
    EXPECT_FALSE(TimerHeld());
}

TEST_F(PauseWayOnTest, LeavingAsksFirstAndThenGoesHome) {
    PressAndSettle(pause->leaveButton);
    BaseScreen* confirm = root->TopScreen();
    ASSERT_EQ(Top(), ToID(ScreenCoreIdentificator::LeftGame).value);
    EXPECT_TRUE(TimerHeld());
    PressAndSettle(confirm->GetGameObject().Find("Window/Leave")->GetComponent<Button>());
    EXPECT_EQ(Top(), kHome);
    EXPECT_EQ(root->FindScreen(EnumID(kLevel)), nullptr);
}

}  // namespace
}  // namespace tt
