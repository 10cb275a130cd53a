// The first level's tutorial on the real game scene, in-level screen and shipped level, played
// with pointer events: the guide, the arrow and the hint on a goal object; a tap anywhere else
// takes nothing; tapping the object goes on; at the end the tutorial entity is complete.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "GameSceneFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "gamecore/model/tutorial/TutorialEntity.h"
#include "gamecore/tutorial/GameTutorialGraphData.h"
#include "gamecore/tutorial/TutorialVisuals.h"
#include "hiddenobject/tutorial/HiddenTutorial.h"
#include "hiddenobject/tutorial/TypeTutorial.h"
#include "hiddenobject/world/HiddenLocationObject.h"
#include "hiddenobject/world/Location.h"
#include "hiddenobject/world/LocationObjects.h"

namespace tt::test {
namespace {

class FirstLevelTutorialTest : public GameSceneTest {
protected:
    std::vector<Id> StandIns() const override { return {}; }
    void OnGameStarted() override {
        Camera::SetScreenSize({720, kScreenHeight});
        tutorial = TutorialController::Current();
        GameObject* top = &root->GetGameObject();
        while (top->Parent()) top = top->Parent();
        AddHiddenTutorialConditions(*tutorial, *run->player,
                                    top->GetComponentInChildren<LocationManager>(true));
    }
    void TearDown() override {
        TutorialObjects::Unregister("GoalObject");
        GameSceneTest::TearDown();
    }

    const SelectObjectStepGraph* SelectStep() const {
        const GameTutorialGraphData* graph = tutorial->CurrentTutorialData();
        return graph ? dynamic_cast<const SelectObjectStepGraph*>(graph->CurrentStep()) : nullptr;
    }
    Location& CurrentLocation() {
        GameObject* top = &root->GetGameObject();
        while (top->Parent()) top = top->Parent();
        return *top->GetComponentInChildren<LocationManager>(true)->CurrentLocation();
    }
    Vec2 ScreenPoint(HiddenLocationObject& object) {
        return CurrentLocation().MainCamera()->WorldToScreenPoint(object.TRObj().WorldPosition());
    }
    void TapAt(Vec2 at) {
        EventSystem::Current()->PointerDown(0, at);
        Step(2);
        EventSystem::Current()->PointerUp(0, at);
        Step(2);
    }
    template <typename T>
    std::vector<T*> Visuals() {
        return tutorial->tutorUIVisual->GetGameObject().GetComponentsInChildren<T>();
    }
    // The rest of the tutorial, each time on what it shows, to its end; `onStep` after each wait.
    void PlayToTheEnd(const std::function<void()>& onStep = {}) {
        for (int i = 0; i < 20 && tutorial->IsTutorialProcess; ++i) {
            Step(90);
            if (onStep) onStep();
            const SelectObjectStepGraph* next = SelectStep();
            if (!next || next->FindGoList().empty()) continue;
            GameObject* shown = next->FindGoList().back();
            if (auto* hidden = shown->GetComponent<HiddenLocationObject>()) {
                TapAt(ScreenPoint(*hidden));
            } else {
                const Rect r = static_cast<RectTransform&>(shown->GetTransform()).WorldRect();
                TapAt({r.Center().x, kScreenHeight - r.Center().y});
            }
        }
    }
    // The textures the hints on the screen draw from (each load of a picture makes a new one).
    std::set<std::uint32_t> HintTextures() {
        std::set<std::uint32_t> ids;
        for (Hint* hint : Visuals<Hint>())
            for (Image* image : hint->GetGameObject().GetComponentsInChildren<Image>())
                if (const Texture* texture = image->MainTexture()) ids.insert(texture->Id());
        return ids;
    }

    TutorialController* tutorial = nullptr;
};

TEST_F(FirstLevelTutorialTest, TheGuidePointsAtAGoalObjectAndOnlyThatObjectCanBeTaken) {
    StartGame();
    Show(Id::MainGame, 320);
    ASSERT_TRUE(tutorial->IsTutorialProcess);
    EXPECT_EQ(tutorial->CurrentTutorialData()->name, "first_level");
    const SelectObjectStepGraph* step = SelectStep();
    ASSERT_NE(step, nullptr);

    // The guide with its hint, and the arrow, point at an object a goal wants.
    const std::vector<Hint*> hints = Visuals<Hint>();
    ASSERT_EQ(hints.size(), 1u);
    ASSERT_NE(hints[0]->chibik, nullptr);
    EXPECT_TRUE(hints[0]->chibik->face->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(hints[0]->GetText(), LocaleData::Instance().GetLocaleString("tutor_tap_object"));
    EXPECT_EQ(Visuals<TutorialArrow>().size(), 1u);
    auto* target = step->FindGoList().back()->GetComponent<HiddenLocationObject>();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(CurrentLocation().GetLocationObjects()->IsIdInGoal(target->IDObject()));

    // A tap on any other object takes nothing, and the view does not move.
    HiddenLocationObject* other = nullptr;
    for (HiddenLocationObject* o : CurrentLocation().GetLocationObjects()->Objects()) {
        const Vec2 p = ScreenPoint(*o);
        if (o != target && CurrentLocation().PeekTapObject(o->TRObj().WorldPosition()) == o && p.y > 300 &&
            p.y < 900 && p.x > 40 && p.x < 680) {
            other = o;
            break;
        }
    }
    ASSERT_NE(other, nullptr);
    const Vec2 camera = CurrentLocation().CameraPosition();
    TapAt(ScreenPoint(*other));
    EXPECT_FALSE(other->IsInGoal());
    EXPECT_EQ(CurrentLocation().CameraPosition(), camera);
    EXPECT_EQ(tutorial->CurrentTutorialData()->Step(), "tap_first");

    // The highlighted one is taken and the tutorial goes on.
    TapAt(ScreenPoint(*target));
    EXPECT_TRUE(target->IsInGoal());
    EXPECT_EQ(tutorial->CurrentTutorialData()->Step(), "fly_first");

    // The rest of it, each time on what it shows, to its end.
    PlayToTheEnd();
    EXPECT_FALSE(tutorial->IsTutorialProcess);
    Step(30);
    EXPECT_TRUE(run->player->GetGameEntityById<TutorialEntity>(9001)->IsComplete());
    EXPECT_FALSE(tutorial->IsInputBlocked());
    EXPECT_TRUE(Visuals<Hint>().empty()) << "the hint has closed";
    EXPECT_FALSE(tutorial->CheckStartTutor(EnumID::Parse(TypeTutorial::First)));
    EXPECT_EQ(run->analytics.Named("tutorial_progress").size(), 3u) << "the second, third and goals steps";
}

// Each hint comes with the guide's picture from the large interface atlas: the tutorial keeps it
// loaded from one hint to the next instead of decoding and uploading the whole page for each.
TEST_F(FirstLevelTutorialTest, TheHintsOfOneRunShareOneLoadOfTheirPictures) {
    StartGame();
    Show(Id::MainGame, 320);
    ASSERT_TRUE(tutorial->IsTutorialProcess);
    const std::set<std::uint32_t> first = HintTextures();
    ASSERT_FALSE(first.empty());
    int laterHints = 0;
    PlayToTheEnd([&] {
        const std::set<std::uint32_t> shown = HintTextures();
        if (shown.empty() || tutorial->CurrentTutorialData()->Step() == "tap_first") return;
        ++laterHints;
        EXPECT_EQ(shown, first) << "at step " << tutorial->CurrentTutorialData()->Step();
    });
    EXPECT_FALSE(tutorial->IsTutorialProcess);
    EXPECT_GE(laterHints, 2);
}

}  // namespace
}  // namespace tt::test
