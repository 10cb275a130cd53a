// The profile popup on the real templates and the real player: typing a name and choosing an
// avatar switch between Save and Continue as the player's data differs or not, a refused name says
// why and saves nothing, and a saved profile reaches the player, the avatar widget, the league's
// row and the next start. The wait popup's dots count on the same stack.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Application.h"
#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/localization/LocaleData.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "gamecore/screensystem/EntityResources.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/screensystem/ScreensFactory.h"
#include "gamecore/sfx/AudioManager.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/ui/LocalizedText.h"
#include "screencore/ScreenCoreComponents.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/profile/PlayerAvatar.h"
#include "screencore/ui/profile/ProfileIcon.h"
#include "screencore/ui/profile/ProfileScreen.h"
#include "screencore/ui/screens/WaitScreen.h"
#include "tests/common/ScreenSceneTest.h"

namespace tt {
namespace {

namespace fs = std::filesystem;

constexpr int kProfile = 104;

class ProfileScreenTest : public test::ScreenSceneTest {
protected:
    void SetUp() override {
        ResetEngine();
        RegisterScreenCoreComponents(ComponentRegistry::Global());
        LocaleData::Instance().SwitchLanguage("en");
        MakeAssets();
        run = Start();
        run->player->SetName("Keen Eye");
        run->player->SetIdIcon(2);
        MakeScene();
        // The home screen's avatar, as the template has it.
        GameObject* avatarObject = GameObject::Create("Avatar", scene);
        avatarObject->UseTransform<RectTransform>();
        avatarIcon = &avatarObject->AddComponent<Image>();
        avatarObject->AddComponent<Button>();
        avatar = &avatarObject->AddComponent<PlayerAvatar>();
        avatar->icon = avatarIcon;
        StartScene();
    }
    ProfileScreen& OpenProfile() {
        avatar->GetGameObject().GetComponent<Button>()->Press();
        Frame(2);
        auto* screen = dynamic_cast<ProfileScreen*>(root->FindScreen(EnumID(kProfile)));
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    // Typing as the keyboard does it: the field takes the focus, then text arrives.
    static void Type(ProfileScreen& screen, const std::string& text) {
        screen.nickNameEdit->ActivateInputField();
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, text.c_str(), sizeof(event.text.text));
        screen.nickNameEdit->HandleEvent(event);
    }
    static void EraseAll(ProfileScreen& screen) {
        screen.nickNameEdit->ActivateInputField();
        while (!screen.nickNameEdit->GetText().empty()) {
            SDL_Event event{};
            event.type = SDL_KEYDOWN;
            event.key.keysym.sym = SDLK_BACKSPACE;
            screen.nickNameEdit->HandleEvent(event);
        }
    }
    static bool SaveShown(ProfileScreen& screen) {
        EXPECT_NE(screen.saveButton->ActiveSelf(), screen.continueButton->ActiveSelf());
        return screen.saveButton->ActiveSelf();
    }
    static void Press(GameObject* object) { object->GetComponent<Button>()->Press(); }
    const Sprite& Avatar(int id) { return data.GetProfileIcons(*assets)[static_cast<std::size_t>(id)]; }
    static bool Shows(const Image& image, const Sprite& sprite) {
        return image.sprite && &image.sprite.Frame() == &sprite.Frame();
    }
    int Top() const { return root->TopShowScreen().value; }

    PlayerAvatar* avatar = nullptr;
    Image* avatarIcon = nullptr;
};

TEST_F(ProfileScreenTest, OpensFromTheAvatarShowingTheCurrentNameAndAvatar) {
    EXPECT_TRUE(Shows(*avatarIcon, Avatar(2)));
    ProfileScreen& screen = OpenProfile();
    EXPECT_EQ(Top(), kProfile);
    EXPECT_EQ(screen.placeholderText->GetText(), "Keen Eye");
    EXPECT_EQ(screen.nickNameEdit->GetText(), "");
    EXPECT_TRUE(Shows(*screen.playerIcon, Avatar(2)));
    ASSERT_EQ(screen.Icons().size(), 12u);
    for (ProfileIcon* icon : screen.Icons()) EXPECT_EQ(icon->IsSelect(), icon->Id() == 2) << icon->Id();
    EXPECT_FALSE(SaveShown(screen));  // the template's state until the first change
    // The placeholder makes way while typing and comes back when the field is left empty.
    screen.nickNameEdit->ActivateInputField();
    EXPECT_EQ(screen.placeholderText->GetText(), "");
    screen.nickNameEdit->DeactivateInputField();
    EXPECT_EQ(screen.placeholderText->GetText(), "Keen Eye");

    // The avatar's own press is off in a preview.
    screen.CloseMenu();
    Frame(40);
    avatar->disableOpenProfile = true;
    avatar->GetGameObject().GetComponent<Button>()->Press();
    Frame(2);
    EXPECT_EQ(Top(), 0);
}

TEST_F(ProfileScreenTest, SaveShowsOnlyWhileSomethingDiffers) {
    ProfileScreen& screen = OpenProfile();
    Type(screen, "Keen Eye");  // the current name exactly
    EXPECT_FALSE(SaveShown(screen));
    EraseAll(screen);  // an empty field differs from the name
    EXPECT_TRUE(SaveShown(screen));
    Type(screen, "Keen Eye");
    EXPECT_FALSE(SaveShown(screen));

    // Another avatar, then the one in use again: no change.
    screen.Icons()[5]->Press();
    EXPECT_TRUE(SaveShown(screen));
    EXPECT_TRUE(Shows(*screen.playerIcon, Avatar(5)));
    for (ProfileIcon* icon : screen.Icons()) EXPECT_EQ(icon->IsSelect(), icon->Id() == 5) << icon->Id();
    screen.Icons()[2]->Press();
    EXPECT_FALSE(SaveShown(screen));
    // ...unless the name differs.
    Type(screen, "x");
    EXPECT_TRUE(SaveShown(screen));
}

TEST_F(ProfileScreenTest, SavingSetsTheNameAndAvatarEverywhereAndForTheNextStart) {
    int infos = 0;
    ConnectionSet connections;
    connections.Add(run->player->onPlayerInfo.Subscribe([&] { ++infos; }));
    ProfileScreen& screen = OpenProfile();
    Type(screen, "  Ann   Lee ");
    screen.Icons()[7]->Press();
    Press(screen.saveButton);
    EXPECT_EQ(run->player->NamePlayer(), "Ann Lee");  // spaces tidied
    EXPECT_EQ(run->player->IDIcon(), 7);
    EXPECT_EQ(infos, 2);
    EXPECT_TRUE(Shows(*avatarIcon, Avatar(7)));  // the avatar widget follows at once
    EXPECT_EQ(run->Entity<LeaderBoardEntity>().GetPlayerData().Name, "Ann Lee");
    EXPECT_EQ(run->Entity<LeaderBoardEntity>().GetPlayerData().IdIcon, 7);
    Frame(40);
    EXPECT_EQ(Top(), 0);

    SceneManager::Reset();
    run = Restart(std::move(run));
    EXPECT_EQ(run->player->NamePlayer(), "Ann Lee");
    EXPECT_EQ(run->player->IDIcon(), 7);
}

TEST_F(ProfileScreenTest, SavingWithAnEmptyFieldKeepsTheNameAndWithoutAChoiceTheAvatar) {
    ProfileScreen& screen = OpenProfile();
    screen.Icons()[0]->Press();
    Press(screen.saveButton);
    EXPECT_EQ(run->player->NamePlayer(), "Keen Eye");
    EXPECT_EQ(run->player->IDIcon(), 0);
    Frame(40);

    ProfileScreen& again = OpenProfile();
    Type(again, "Max");
    Press(again.saveButton);
    EXPECT_EQ(run->player->NamePlayer(), "Max");
    EXPECT_EQ(run->player->IDIcon(), 0);
}

TEST_F(ProfileScreenTest, ARefusedNameSaysWhyAndSavesNothing) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"Al", "A name needs at least 3 characters"},
        {"Ann!", "\u201c!\u201d cannot be in a name: use letters, digits, spaces and _ - ."},
        {"12345", "A name needs at least one letter"},
        {"abcdefghijklmnopqrstu", "A name can have at most 16 characters"},
    };
    ProfileScreen& screen = OpenProfile();
    screen.Icons()[4]->Press();
    const Text& message = *screen.messageText->GetGameObject().GetComponent<Text>();
    EXPECT_FALSE(message.GetGameObject().ActiveSelf());
    for (const auto& c : cases) {
        EraseAll(screen);
        Type(screen, c.text);
        EXPECT_TRUE(message.GetGameObject().ActiveSelf()) << c.text;
        EXPECT_EQ(message.GetText(), c.message);
        Press(screen.saveButton);
        Frame(20);
        EXPECT_EQ(Top(), kProfile) << c.text;  // still open
        EXPECT_TRUE(screen.saveButton->ActiveSelf());
        EXPECT_EQ(run->player->NamePlayer(), "Keen Eye");
        EXPECT_EQ(run->player->IDIcon(), 2);  // nor the avatar
    }
    // Mended, the message goes and the save goes through.
    EraseAll(screen);
    Type(screen, "Alf");
    EXPECT_FALSE(message.GetGameObject().ActiveSelf());
    Press(screen.saveButton);
    EXPECT_EQ(run->player->NamePlayer(), "Alf");
    EXPECT_EQ(run->player->IDIcon(), 4);
}

TEST_F(ProfileScreenTest, ClosingWithoutSavingChangesNothing) {
    for (const char* way : {"Continue", "Close"}) {
        ProfileScreen& screen = OpenProfile();
        Type(screen, "Keen Eye");
        screen.Icons()[9]->Press();
        screen.Icons()[2]->Press();  // back to the avatar in use
        ASSERT_TRUE(screen.continueButton->ActiveSelf());
        Press(std::string(way) == "Continue" ? screen.continueButton : &screen.closeButton->GetGameObject());
        Frame(40);
        EXPECT_EQ(Top(), 0) << way;
        EXPECT_EQ(run->player->NamePlayer(), "Keen Eye");
        EXPECT_EQ(run->player->IDIcon(), 2);
    }
}

TEST_F(ProfileScreenTest, PressingTwoWaysOutClosesOnlyTheProfile) {
    ScreenHelper::ShowScreen(EnumID(105));  // a popup under the profile
    Frame(2);
    ProfileScreen& screen = OpenProfile();
    Press(screen.continueButton);
    Press(&screen.closeButton->GetGameObject());
    Press(screen.saveButton);  // hidden, but a press from code must not save or close again
    Frame(40);
    EXPECT_EQ(Top(), 105);
    EXPECT_EQ(run->player->NamePlayer(), "Keen Eye");
}

// The wait popup shares the fixture: the real template on the same screen stack.
TEST_F(ProfileScreenTest, WaitPopupCountsDotsFromOneEachTimeItShows) {
    for (int step = 0; step < 11; ++step) {
        static const char* const kDots[] = {".", "..", "...", "....", ""};
        EXPECT_EQ(WaitScreen::DotsAt(step), kDots[step % 5]) << step;
    }
    Time::SetFixedStep(100);  // three frames a step
    ScreenHelper::ShowScreen(EnumID(105));
    Frame(2);
    auto* wait = dynamic_cast<WaitScreen*>(root->FindScreen(EnumID(105)));
    ASSERT_NE(wait, nullptr);
    ASSERT_NE(wait->waitText, nullptr);
    const Text& text = *wait->waitText->GetGameObject().GetComponent<Text>();
    const auto visibleDots = [&] {
        const std::string& shown = text.GetText();
        const std::size_t clear = shown.find("<color=#00000000>");
        const std::string visible = shown.substr(0, clear);
        return static_cast<int>(visible.size() - visible.find_last_not_of('.') - 1);
    };
    std::vector<int> seen;
    for (int frame = 0; frame < 18; ++frame) {
        Frame();
        if (seen.empty() || seen.back() != visibleDots()) seen.push_back(visibleDots());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 0, 1, 2}));
    EXPECT_EQ(text.GetText().find("Please wait"), 0u);
    root->CloseLast(true);  // as the purchase flow does
    Frame(20);
    EXPECT_EQ(Top(), 0);
}

}  // namespace
}  // namespace tt
