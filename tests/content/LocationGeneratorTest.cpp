/*
 * Generates levels for several themes and difficulties and checks what must hold for each: kinds
 * in threes, goals that can be met, repeatable results and a template that reads back unchanged.
 * The generator tests share one catalogue and one sprite book, loaded before the first of them and
 * deleted after the last. The tests at the end need no art: they check the numbers a level is
 * generated from, namely its difficulty, its parameters and its goal counts.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "tools/bake-art/Catalogue.h"
#include "tools/locgen/LevelParams.h"
#include "tools/locgen/LocationCheck.h"
#include "tools/locgen/LocationGenerator.h"
#include "tools/locgen/LocationTemplate.h"

namespace tt::locgen {
namespace {

class LocationGeneratorTest : public ::testing::Test {
protected:
    // Runs once for the suite, not once per test, so the art is loaded a single time. The members
    // are static because this function is, and a test must leave them fit for the next one.
    static void SetUpTestSuite() {
        catalogue_ =
            new art::Catalogue(art::LoadCatalogue(std::string(TT_ASSETS_DIR) + "/art/catalogue.json"));
        sprites_ = new SpriteBook(TT_GENERATED_ASSETS_DIR);
    }
    static void TearDownTestSuite() {
        delete catalogue_;
        delete sprites_;
    }
    // Treats each creature in the catalogue as having a movement record, so CheckLocation accepts
    // whichever of them the generator sends walking.
    static std::set<int> AllCreatures() {
        std::set<int> ids;
        for (const auto& [name, c] : catalogue_->creatures) ids.insert(c.id);
        return ids;
    }
    static art::Catalogue* catalogue_;
    static SpriteBook* sprites_;
};
art::Catalogue* LocationGeneratorTest::catalogue_ = nullptr;
SpriteBook* LocationGeneratorTest::sprites_ = nullptr;

struct LevelCase {
    const char* theme;
    int level;  // 0: the test level
};

TEST_F(LocationGeneratorTest, EveryKindComesInThreesAndEveryGoalCanBeMet) {
    const std::vector<LevelCase> cases = {{"kitchen", 0}, {"attic", 1},   {"garden", 3},    {"library", 8},
                                          {"market", 30}, {"winter", 47}, {"workshop", 60}, {"beach", 59}};
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(std::string(c.theme) + " level " + std::to_string(c.level));
        // Level 0 is not passed to ParamsForLevel; it selects the separate parameters of the test
        // level.
        const LevelParams params = c.level ? ParamsForLevel(c.level) : TestLevelParams();
        // The seed follows the level, so each case is fixed from run to run: the garden at level 3
        // uses seed 80.
        const LocationPlan plan = GenerateLocation(*catalogue_, *sprites_, c.theme, 0,
                                                   static_cast<std::uint64_t>(77 + c.level), params);
        std::map<int, int> counts;
        for (const HiddenObjectPlan& o : plan.objects) ++counts[o.idObject];
        for (const auto& [id, count] : counts) EXPECT_EQ(count % 3, 0) << "object id " << id;
        // A walking creature may take one of the threes as a goal of its own.
        ASSERT_GE(plan.goals.size(), GoalCounts(params).size());
        ASSERT_LE(plan.goals.size(), GoalCounts(params).size() + 1);
        int asked = 0;
        for (const GoalPlan& g : plan.goals) {
            // A goal for a kind that was not placed reads as a count of zero here and fails.
            EXPECT_GE(counts[g.idObject], g.count);
            EXPECT_EQ(g.count % 3, 0);
            asked += g.count;
        }
        // The total stays the same even when a creature has a goal of its own: its three come out
        // of the asked objects and are not added to them.
        EXPECT_EQ(asked, params.goalObjects);
        // Decoys: more kinds than the goals ask for, each in threes.
        EXPECT_GE(counts.size(), plan.goals.size() + 2);
        EXPECT_NO_THROW(CheckLocation(plan, *sprites_, AllCreatures(), "generated"));
    }
}

TEST_F(LocationGeneratorTest, HarderLevelsNestWalkAndHideMore) {
    // Theme, variant and seed are the same for both plans, so the differences below come from the
    // level's parameters.
    const LocationPlan easy = GenerateLocation(*catalogue_, *sprites_, "kitchen", 0, 5, ParamsForLevel(1));
    const LocationPlan hard = GenerateLocation(*catalogue_, *sprites_, "kitchen", 0, 5, ParamsForLevel(60));
    // A parent of zero or more is the index of the outer object; a negative one means the object
    // lies free. Each comparison adds 0 or 1.
    auto nested = [](const LocationPlan& p) {
        int n = 0;
        for (const HiddenObjectPlan& o : p.objects) n += o.parent >= 0;
        return n;
    };
    auto walkers = [](const LocationPlan& p) {
        int n = 0;
        for (const HiddenObjectPlan& o : p.objects) {
            if (!o.walking) continue;
            ++n;
            EXPECT_GE(o.path.size(), 2u);
            EXPECT_EQ(o.pose.position, o.path[0].position) << "a walker starts on its first waypoint";
        }
        return n;
    };
    EXPECT_EQ(nested(easy), 0);
    EXPECT_GT(nested(hard), 0);
    EXPECT_EQ(walkers(easy), 0);
    // Zero would pass this line too, which is why the next one asks for at least one walker.
    EXPECT_EQ(walkers(hard) % 3, 0);
    EXPECT_GT(walkers(hard), 0);
    EXPECT_GT(hard.objects.size(), easy.objects.size() * 2);
    EXPECT_GT(hard.width, easy.width);
    // The bounds are larger than the widest view, so the player pans.
    EXPECT_GT(easy.height / 2, easy.maxZoom);
    // Half sizes are compared: maxZoom against half the height, and 9/16 of it against half the
    // width, as on an upright 9:16 screen. With a maxZoom of 16 the width must be more than 18.
    EXPECT_GT(easy.width / 2, easy.maxZoom * 9 / 16);
}

TEST_F(LocationGeneratorTest, SameSeedSameLocationOtherSeedOtherLocation) {
    const LevelParams params = ParamsForLevel(25);
    // Comparing the written templates compares everything that is saved about a location in one
    // step. The third differs from the first two by its seed alone, 100 in place of 99.
    const std::string a =
        WriteLocationTemplate(GenerateLocation(*catalogue_, *sprites_, "forest", 1, 99, params));
    const std::string b =
        WriteLocationTemplate(GenerateLocation(*catalogue_, *sprites_, "forest", 1, 99, params));
    const std::string c =
        WriteLocationTemplate(GenerateLocation(*catalogue_, *sprites_, "forest", 1, 100, params));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(LocationGeneratorTest, TemplateReadsBackAsWritten) {
    const LocationPlan plan = GenerateLocation(*catalogue_, *sprites_, "toyroom", 0, 3, ParamsForLevel(40));
    const LocationPlan back = ReadLocationTemplate(WriteLocationTemplate(plan), "written");
    // Must stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(back.objects.size(), plan.objects.size());
    EXPECT_EQ(back.goals, plan.goals);
    EXPECT_EQ(back.background, plan.background);
    // Guards against an empty proof: if the plan held no nested object, the change between
    // relative and world poses would go untested.
    bool sawNested = false;
    for (size_t i = 0; i < plan.objects.size(); ++i) {
        SCOPED_TRACE(plan.objects[i].name);
        const HiddenObjectPlan& a = plan.objects[i];
        const HiddenObjectPlan& b = back.objects[i];
        // Spawn order survives: a nested object is written inside its outer one and read back after it.
        EXPECT_EQ(b.parent, a.parent);
        EXPECT_EQ(b.idObject, a.idObject);
        EXPECT_EQ(b.walking, a.walking);
        EXPECT_EQ(b.path.size(), a.path.size());
        // Nested objects are stored relative to their outer object; the world pose must come back.
        EXPECT_NEAR(b.pose.position.x, a.pose.position.x, 0.01);
        EXPECT_NEAR(b.pose.position.y, a.pose.position.y, 0.01);
        EXPECT_NEAR(b.pose.scale, a.pose.scale, 0.01);
        sawNested = sawNested || a.parent >= 0;
    }
    EXPECT_TRUE(sawNested);
}

TEST(LevelParamsTest, DifficultyRisesThroughTheGameEasesAfterEachCheckpointAndMarksTheHardLevels) {
    // Stops at 179 because each step also reads the next level, so the last pair compared is 179
    // and 180.
    for (int level = 1; level < 180; ++level) {
        const float d = DifficultyForLevel(level), next = DifficultyForLevel(level + 1);
        // A checkpoint level is the peak of its stretch: the difficulty falls right after it and
        // rises after every other level in the range. Only these peaks are marked hard.
        if (level % kLevelsPerCheckpoint == 0) {
            EXPECT_LT(next, d) << "after the checkpoint at level " << level;
            EXPECT_TRUE(ParamsForLevel(level).isHard) << level;
            EXPECT_EQ(ParamsForLevel(level).difficultyClass, DifficultyClass::SuperHard) << level;
        } else {
            EXPECT_GT(next, d) << "level " << level;
            EXPECT_FALSE(ParamsForLevel(level).isHard) << level;
        }
    }
    EXPECT_GT(DifficultyForLevel(11), DifficultyForLevel(1));  // each stretch starts higher
    EXPECT_GT(DifficultyForLevel(121), DifficultyForLevel(61));
    const LevelParams first = ParamsForLevel(1), last = ParamsForLevel(179);
    EXPECT_LT(last.objectSize, first.objectSize);
    EXPECT_LT(last.minVisible, first.minVisible);
    EXPECT_GT(last.decoyKinds, first.decoyKinds);
    EXPECT_GT(last.goalObjects, first.goalObjects);
    EXPECT_EQ(first.lookAlikeShare, 0);  // look-alikes only on marked hard levels
    EXPECT_GT(ParamsForLevel(10).lookAlikeShare, 0);
    EXPECT_EQ(first.nestedObjects, 0);
    EXPECT_GT(ParamsForLevel(8).nestedObjects, 0);
}

TEST(LevelParamsTest, GoalCountsShareTheObjectsInThreesAtMostNineOfAKind) {
    // Objects are dealt out in threes. Nine objects for two kinds are three threes, giving 6 and
    // 3. For 27 objects two kinds could take only 18 at nine each, so a third kind is added. Three
    // objects fill a single kind, so four kinds shrink to one.
    struct Case {
        int kinds, objects;
        std::vector<int> counts;
    } cases[] = {{2, 6, {3, 3}},     {2, 9, {6, 3}},           {3, 12, {6, 3, 3}},
                 {2, 27, {9, 9, 9}}, {5, 45, {9, 9, 9, 9, 9}}, {4, 3, {3}}};
    for (const Case& c : cases) {
        LevelParams p;
        p.goalKinds = c.kinds;
        p.goalObjects = c.objects;
        EXPECT_EQ(GoalCounts(p), c.counts) << c.kinds << " kinds, " << c.objects << " objects";
    }
}

}  // namespace
}  // namespace tt::locgen
