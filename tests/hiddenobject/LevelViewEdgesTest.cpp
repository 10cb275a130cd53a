// The level's view may scroll past its location by what the in-level bars cover, so that objects
// at the edges come out from under them. What shows there, around the top bar and the goals, is
// the camera's background: it has the colour of the bars' trays, so the view reads as framed by the
// in-level interface rather than by a strip of another colour.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

namespace tt::test {
namespace {

class LevelViewEdgesTest : public GameSceneTest {
protected:
    std::vector<Id> StandIns() const override { return {}; }
};

TEST_F(LevelViewEdgesTest, PastTheLocationTheViewShowsTheColourOfTheBarsTray) {
    StartGame();
    Show(Id::MainGame, 120);
    ASSERT_EQ(Top(), Id::MainGame);
    GameObject* tray = root->TopScreen()->GetGameObject().Find("Hud/Safe/Bottom/Tray");
    ASSERT_NE(tray, nullptr);
    const Image* trayImage = tray->GetComponent<Image>();
    ASSERT_NE(trayImage, nullptr);
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->ClearsBackground());
    EXPECT_EQ(camera->BackgroundColor(), trayImage->color);
}

}  // namespace
}  // namespace tt::test
