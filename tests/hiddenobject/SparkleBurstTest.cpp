// The sparkle burst: where the sparkles fly, and that a burst shows them and puts them away.
#include "hiddenobject/ui/SparkleBurst.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/engine/UiFixture.h"

namespace tt {
namespace {

// With y up, the steps go clockwise: 1 of 4 is a quarter turn to the right, 2 of 4 points straight
// down. A count of 0 must still give a usable direction, straight up, and not a division by zero.
TEST(SparkleBurstDirections, EvenlyRoundTheRingTheFirstStraightUp) {
    struct Case {
        int i, n;
        Vec2 expected;
    };
    const Case cases[] = {{0, 4, {0, 1}}, {1, 4, {1, 0}}, {2, 4, {0, -1}}, {3, 4, {-1, 0}}, {0, 0, {0, 1}}};
    for (const Case& c : cases) {
        const Vec2 d = SparkleBurst::Direction(c.i, c.n);
        EXPECT_NEAR(d.x, c.expected.x, 1e-5) << c.i << "/" << c.n;
        EXPECT_NEAR(d.y, c.expected.y, 1e-5) << c.i << "/" << c.n;
    }
}

class SparkleBurstTest : public UiFixture {};

TEST_F(SparkleBurstTest, ABurstShowsItsSparklesAtThePointAndPutsThemAway) {
    GameObject* burstObject = GameObject::Create("Burst", canvasObject);
    // Kept inactive until the children exist and radius and seconds are set, so the component
    // first becomes active with its setup complete.
    burstObject->SetActive(false);
    burstObject->UseTransform<RectTransform>();
    std::vector<GameObject*> sparkles;
    for (int i = 0; i < 4; ++i) {
        GameObject* s = GameObject::Create("S", burstObject);
        s->UseTransform<RectTransform>();
        s->AddComponent<Image>();
        sparkles.push_back(s);
    }
    SparkleBurst& burst = burstObject->AddComponent<SparkleBurst>();
    burst.radius = 100;
    burst.seconds = 0.5f;
    burstObject->SetActive(true);
    for (GameObject* s : sparkles) EXPECT_FALSE(s->ActiveSelf()) << "hidden until a burst";

    burst.Play({300, 400});
    EXPECT_TRUE(burst.IsPlaying());
    EXPECT_NEAR(burstObject->GetTransform().WorldPosition().x, 300, 1e-3);
    EXPECT_NEAR(burstObject->GetTransform().WorldPosition().y, 400, 1e-3);
    for (GameObject* s : sparkles) EXPECT_TRUE(s->ActiveSelf());
    // Half of the 0.5 second burst, when the first sparkle must have left the centre.
    TweenManager::Instance().Update(0.25f, 0.25f);
    EXPECT_GT(sparkles[0]->GetTransform().LocalPosition().y, 10);  // the first one flies up
    burst.Play({300, 400});                                        // again while it runs: afresh
    // No time has passed since the second Play, so a height of 0 shows that the sparkles were set
    // back to the centre at once.
    EXPECT_NEAR(sparkles[0]->GetTransform().LocalPosition().y, 0, 1e-3);
    // Four steps of 0.2 make 0.8 seconds, past the end of the restarted 0.5 second burst.
    for (int i = 0; i < 4; ++i) TweenManager::Instance().Update(0.2f, 0.2f);
    EXPECT_FALSE(burst.IsPlaying());
    for (GameObject* s : sparkles) EXPECT_FALSE(s->ActiveSelf()) << "put away after the burst";
}

}  // namespace
}  // namespace tt
