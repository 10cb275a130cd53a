// The popups that open over a running level, on the real game scene and in-level screen, at phone
// and wide sizes: what they draw in the screen's corners keeps clear of what the level's head-up
// display shows under their blurred backdrop, and the display is whole again once they close.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"

namespace tt::test {
namespace {

class PopupsOverTheLevelTest : public GameSceneTest {
protected:
    std::vector<Id> StandIns() const override { return {}; }
};

Rect Bounds(const GameObject& object) {
    return dynamic_cast<const RectTransform&>(object.GetTransform()).WorldRect();
}

std::string Describe(const Rect& r) {
    return fmt::format(" ({} {} {}x{})", r.x, r.y, r.w, r.h);
}

// Every popup that shows the player's coins in the top corner while a level runs.
TEST_F(PopupsOverTheLevelTest, TheCoinCounterOfAPopupCoversNeitherTheLevelsBarsNorThePopup) {
    const Vec2 sizes[] = {{720, 1280}, {1080, 1920}, {1280, 720}, {2048, 1536}};
    const Id popups[] = {Id::BusySlots, Id::TimeLeft, Id::LeftGame, Id::Restart, Id::BuyBonus};
    for (const Vec2& size : sizes) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        Canvas::SetScreen(size);
        Canvas::SetSafeArea({0, 0, size.x, size.y});
        Camera::SetScreenSize(size);
        StartGame();
        Show(Id::MainGame, 120);
        ASSERT_EQ(Top(), Id::MainGame);
        GameObject& level = root->TopScreen()->GetGameObject();
        GameObject* hud = level.Find("Hud");
        ASSERT_NE(hud, nullptr);
        auto shownTexts = [&] {
            std::vector<const Text*> texts;
            for (const Text* text : hud->GetComponentsInChildren<Text>()) {
                if (!text->GetText().empty()) texts.push_back(text);
            }
            return texts;
        };
        const std::size_t textsOfTheLevel = shownTexts().size();
        ASSERT_GT(textsOfTheLevel, 0u);
        for (Id popup : popups) {
            SCOPED_TRACE(ScreenName(ToID(popup)));
            Show(popup);
            ASSERT_EQ(Top(), popup);
            GameObject* coins = root->TopScreen()->GetGameObject().Find("Backdrop/Safe/Coins");
            ASSERT_NE(coins, nullptr);
            const Rect counter = Bounds(*coins);
            for (const Text* text : shownTexts()) {
                const Rect under = Bounds(text->GetGameObject());
                EXPECT_FALSE(counter.Overlaps(under)) << "the coins cover \"" << text->GetText() << "\""
                                                      << Describe(counter) << Describe(under);
            }
            // Nor of the popup's own window and buttons, which grow on a wide screen.
            GameObject* window = root->TopScreen()->GetGameObject().Find("Window");
            ASSERT_NE(window, nullptr);
            const Rect card = Bounds(*window);
            EXPECT_FALSE(counter.Overlaps(card)) << "the coins cover the window" << Describe(card);
            for (const Button* button : window->GetComponentsInChildren<Button>()) {
                const Rect pressed = Bounds(button->GetGameObject());
                EXPECT_FALSE(counter.Overlaps(pressed))
                    << "the coins cover " << button->GetGameObject().Name() << Describe(pressed);
            }
            const Rect goals = Bounds(*hud->Find("Safe/Top/Goals"));
            EXPECT_FALSE(counter.Overlaps(goals)) << "the coins cover the goals" << Describe(goals);
            root->CloseLast(true);
            Step(30);
            ASSERT_EQ(Top(), Id::MainGame);
            EXPECT_EQ(shownTexts().size(), textsOfTheLevel) << "the level's bars are whole again";
        }
        TearDown();
        SetUp();
    }
    Canvas::SetSafeArea({});
    Camera::SetScreenSize({720, kScreenHeight});
}

}  // namespace
}  // namespace tt::test
