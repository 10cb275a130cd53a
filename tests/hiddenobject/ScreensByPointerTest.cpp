// The settings sliders and the profile in the real game scene, worked with pointer events as a
// finger would: a slider follows a drag and sets the volume on the way, a press on its track jumps
// there; the profile takes a tap on an avatar, typed text in its field and a tap on Save.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "gamecore/model/settings/SettingsEntity.h"
#include "hiddenobject/ui/screens/SettingsComponents.h"
#include "screencore/ui/profile/ProfileIcon.h"
#include "screencore/ui/profile/ProfileScreen.h"
#include "tests/hiddenobject/GameSceneFixture.h"

namespace tt {
namespace {

class ScreensByPointerTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        RegisterSettingsComponents(ComponentRegistry::Global());
        StartGame([](GamePlayer& player) { player.SetName("Keen Eye"); });
    }
    // A point of an object of the top screen, as fractions of its rectangle (0, 0 bottom-left).
    Vec2 PointOf(const std::string& path, float fx = 0.5f, float fy = 0.5f) {
        GameObject* object = root->TopScreen()->GetGameObject().Find(path);
        EXPECT_NE(object, nullptr) << path;
        if (!object) return {};
        const Rect r = static_cast<RectTransform&>(object->GetTransform()).WorldRect();
        return {r.x + r.w * fx, kScreenHeight - (r.y + r.h * fy)};
    }
    float Music() { return run->Entity<SettingsEntity>().MusicVolume(); }
};

TEST_F(ScreensByPointerTest, SlidersFollowADragAndAPressOnTheTrack) {
    Show(Id::SettingsMenu);
    ASSERT_EQ(Top(), Id::SettingsMenu);
    ASSERT_FLOAT_EQ(Music(), 1);
    const std::string area = "Window/Panel/Music/Slider/Handle Area";
    EventSystem& events = *EventSystem::Current();
    events.PointerDown(0, PointOf(area + "/Handle"));
    Step(1);
    events.PointerMove(0, PointOf(area, 0.6f));
    Step(1);
    EXPECT_NEAR(Music(), 0.6f, 0.02f);  // applied while dragging
    events.PointerMove(0, PointOf(area, 0.25f));
    Step(1);
    events.PointerUp(0, PointOf(area, 0.25f));
    Step(1);
    EXPECT_NEAR(Music(), 0.25f, 0.02f);
    EXPECT_FLOAT_EQ(run->Entity<SettingsEntity>().SoundVolume(), 1);  // the other slider stays

    const std::string soundArea = "Window/Panel/Sound/Slider/Handle Area";
    events.PointerDown(0, PointOf(soundArea, 0.0f));
    events.PointerUp(0, PointOf(soundArea, 0.0f));
    Step(1);
    EXPECT_NEAR(run->Entity<SettingsEntity>().SoundVolume(), 0.0f, 0.02f);
}

TEST_F(ScreensByPointerTest, TheProfileTakesTapsAndTyping) {
    Show(Id::Profile);
    ASSERT_EQ(Top(), Id::Profile);
    auto& profile = dynamic_cast<ProfileScreen&>(*root->TopScreen());
    ASSERT_GE(profile.Icons().size(), 4u);
    EXPECT_FALSE(Has("Save"));
    const Rect icon =
        static_cast<RectTransform&>(profile.Icons()[3]->GetGameObject().GetTransform()).WorldRect();
    const Vec2 at{icon.x + icon.w / 2, kScreenHeight - (icon.y + icon.h / 2)};
    EventSystem::Current()->PointerDown(0, at);
    EventSystem::Current()->PointerUp(0, at);
    Step(2);
    EXPECT_EQ(profile.SelectIconId(), 3);
    EXPECT_TRUE(Has("Save"));

    // A tap on the field starts the edit; the keyboard's text arrives as text input.
    EventSystem::Current()->PointerDown(0, PointOf("Window/Panel/Name"));
    EventSystem::Current()->PointerUp(0, PointOf("Window/Panel/Name"));
    Step(1);
    ASSERT_TRUE(profile.nickNameEdit->IsFocused());
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "Ann", sizeof(typed.text.text));
    profile.nickNameEdit->HandleEvent(typed);
    Step(1);
    Press("Save");
    EXPECT_EQ(run->player->NamePlayer(), "Ann");
    EXPECT_EQ(run->player->IDIcon(), 3);
    EXPECT_FALSE(IsOpen(Id::Profile));
}

}  // namespace
}  // namespace tt
