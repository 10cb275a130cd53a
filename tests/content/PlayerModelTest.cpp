// The careful player: what makes a search longer, the finds of a level, the tap-target floor of generated
// objects and the level time set from the estimate.
#include <gtest/gtest.h>

#include <string>

#include "hiddenobject/data/PlayerPace.h"
#include "tools/bake-art/Catalogue.h"
#include "tools/locgen/LevelParams.h"
#include "tools/locgen/LocationGenerator.h"
#include "tools/locgen/PlayerModel.h"

namespace tt::locgen {
namespace {

TEST(PlayerPaceTest, EachHardshipMakesTheSearchLonger) {
    // The common starting point. Each case changes one field of a copy, so a longer search can be
    // put down to that hardship alone.
    pace::FindSituation base;
    base.objectsLeft = 40;
    base.candidates = 6;
    base.kindsSought = 2;
    struct Case {
        const char* name;
        void (*harder)(pace::FindSituation&);
    } cases[] = {
        {"more clutter", [](pace::FindSituation& s) { s.objectsLeft = 80; }},
        {"fewer candidates", [](pace::FindSituation& s) { s.candidates = 1; }},
        {"more kinds sought", [](pace::FindSituation& s) { s.kindsSought = 4; }},
        {"look-alikes", [](pace::FindSituation& s) { s.lookAlikeShare = 0.2f; }},
        {"smaller on screen", [](pace::FindSituation& s) { s.sizePoints = 45; }},
        {"half covered", [](pace::FindSituation& s) { s.visibleShare = 0.5f; }},
        {"out of view", [](pace::FindSituation& s) { s.outOfView = 0.5f; }},
        {"walking", [](pace::FindSituation& s) { s.walking = true; }},
    };
    const float easy = pace::SearchSeconds(base);
    for (const Case& c : cases) {
        pace::FindSituation s = base;
        c.harder(s);
        EXPECT_GT(pace::SearchSeconds(s), easy) << c.name;
    }
    // Nesting is measured on the whole find and not on the search: it must add exactly the time of
    // one more tap.
    pace::FindSituation nested = base;
    nested.nested = true;
    EXPECT_NEAR(pace::FindSeconds(nested) - pace::FindSeconds(base), pace::kTapSeconds, 1e-4);
}

TEST(PlayerPaceTest, TheMarginOverTheExpectedTimeShrinksSlowlyWithDifficulty) {
    // The factor on the expected time falls evenly from 2 at difficulty 0 to 1.5 at difficulty 1,
    // so the halfway point gives 1.75, or 175 seconds for 100.
    EXPECT_EQ(pace::TimeLimitSeconds(100, 0), 200);
    EXPECT_EQ(pace::TimeLimitSeconds(100, 1), 150);
    EXPECT_EQ(pace::TimeLimitSeconds(100, 0.5f), 175);
    EXPECT_EQ(pace::TimeLimitSeconds(10, 0), 60);    // never below a minute
    EXPECT_EQ(pace::TimeLimitSeconds(101, 0), 205);  // whole five seconds, rounded up
}

// The test framework builds a new fixture for each test, so every test here loads its own
// catalogue and sprite book.
class PlayerModelTest : public ::testing::Test {
protected:
    PlayerModelTest()
        : catalogue(art::LoadCatalogue(std::string(TT_ASSETS_DIR) + "/art/catalogue.json")),
          sprites(TT_GENERATED_ASSETS_DIR) {}
    art::Catalogue catalogue;
    SpriteBook sprites;
};

TEST_F(PlayerModelTest, EveryAskedObjectIsOneFindAndTheLevelTimeLeavesAMargin) {
    LocationPlan plan = GenerateLocation(catalogue, sprites, "kitchen", 0, 5, ParamsForLevel(40));
    ASSERT_GE(plan.goals.size(), 3u);
    const EffortEstimate e = EstimateEffort(plan, FamiliesById(catalogue));
    // A goal counts once for each object it asks for: goals of 9, 6 and 3 would give 18 finds.
    int asked = 0;
    for (const GoalPlan& g : plan.goals) asked += g.count;
    EXPECT_EQ(static_cast<int>(e.findSeconds.size()), asked);
    // The estimate is the time to read the goals plus all the finds, with nothing else added.
    float sum = pace::kReadGoalsSeconds;
    for (float s : e.findSeconds) {
        // Each find must cost more than the tap itself, since the object has to be searched for
        // first.
        EXPECT_GT(s, pace::kTapSeconds);
        sum += s;
    }
    EXPECT_NEAR(e.seconds, sum, 0.01);
    // The bound of 1.4 lies a little under 1.5, the factor that TimeLimitSeconds gives at
    // difficulty 1.
    EXPECT_GE(static_cast<float>(TimeForLocation(plan, catalogue)), e.seconds * 1.4f);
}

TEST_F(PlayerModelTest, GeneratedGoalObjectsAreComfortableTapTargetsAtTheDefaultZoom) {
    // Samples the game from its first level to its 180th, as objects get smaller towards the end.
    for (int level : {1, 60, 119, 180}) {
        const LocationPlan plan =
            GenerateLocation(catalogue, sprites, "library", 0, 4, ParamsForLevel(level));
        const EffortEstimate e = EstimateEffort(plan, FamiliesById(catalogue));
        EXPECT_GE(e.smallestGoalPoints, pace::kComfortableTapPoints) << "level " << level;
        // Shrinking the smallest one by a third makes it too small.
        LocationPlan shrunk = plan;
        // smallestGoalObject is an index into the plan's objects, so the copy must keep their
        // order. The check after it also limits how large the smallest goal object may be: at 0.66
        // of its size it has to fall below the comfortable size, so it must start below about 1.5
        // times that.
        shrunk.objects[static_cast<size_t>(e.smallestGoalObject)].pose.scale *= 0.66f;
        EXPECT_LT(EstimateEffort(shrunk, FamiliesById(catalogue)).smallestGoalPoints,
                  pace::kComfortableTapPoints);
    }
}

TEST_F(PlayerModelTest, LookAlikesShareOnlyMarkedHardLevels) {
    const std::map<int, std::string> families = FamiliesById(catalogue);
    // True when two different kinds of one family lie in the same location. The ids are kept in a
    // set, so three objects of one kind count once, and objects without a family are skipped.
    auto familiesRepeat = [&](const LocationPlan& plan) {
        std::map<std::string, std::set<int>> kinds;
        for (const HiddenObjectPlan& o : plan.objects) {
            const auto it = families.find(o.idObject);
            if (it != families.end() && !it->second.empty()) kinds[it->second].insert(o.idObject);
        }
        for (const auto& [family, ids] : kinds) {
            if (ids.size() > 1) return true;
        }
        return false;
    };
    bool hardMixes = false;
    // The two levels are held to different standards. Level 59 must not mix a family with any of
    // the four seeds, while level 60 needs to do so with only one; once it has, the remaining
    // seeds are not generated for it.
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        EXPECT_FALSE(
            familiesRepeat(GenerateLocation(catalogue, sprites, "garden", 0, seed, ParamsForLevel(59))));
        hardMixes = hardMixes || familiesRepeat(GenerateLocation(catalogue, sprites, "garden", 0, seed,
                                                                 ParamsForLevel(60)));
    }
    EXPECT_TRUE(hardMixes);
}

}  // namespace
}  // namespace tt::locgen
