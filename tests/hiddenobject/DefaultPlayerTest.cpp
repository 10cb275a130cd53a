/*
 * Checks what a new player starts with, what the player file contains and what survives a restart.
 * The tests start a model run on the packaged data, and the restore test changes many entities,
 * restarts with a gap of 60 seconds and compares each with what was set. The last test starts no
 * run and looks at the packaged data alone.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/model/bonus/BonusEntity.h"
#include "gamecore/model/currency/CurrencyController.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "gamecore/model/notifications/NotificationEntity.h"
#include "gamecore/model/settings/SettingsEntity.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/model/enums/BonusType.h"

namespace tt {
namespace {

using test::ModelTest;

constexpr EnumID Gold = CurrencyTypeReserved::GoldReserved;
constexpr EnumID Stars = CurrencyTypeReserved::StarReserved;

TEST_F(ModelTest, PlayerFileHoldsTheGroupsInTheOrderOfTheSetUp) {
    auto run = Start();
    // The whole list is compared, so a missing, extra or moved group fails. Adding an entity to
    // the set-up, or changing its place there, means changing this list too.
    const std::vector<std::string> expected{
        "player",
        "tick_3344",      // the player and its processor
        "currency",       // the currency controller
        "entity_664321",  // settings
        // one per tutorial graph, in the data's order
        "entity_9001",
        "entity_9002",
        "entity_9003",
        "entity_9004",
        "entity_9005",
        "entity_9006",
        "entity_9007",
        "entity_9008",
        "entity_9009",
        "entity_7001",  // boosters
        "entity_6001",
        "tick_6001",  // the level flow and its timers
        "entity_2001",
        "tick_2001",  // ads and the free-reward wait
        "entity_5001",
        "tick_5001",    // the league and its period
        "entity_4001",  // notifications
        "entity_3001",
        "tick_3001",  // the offers and their sale times
        "entity_3002",
        "tick_3002",
    };
    EXPECT_EQ(run->GroupNames(), expected);
}

TEST_F(ModelTest, FirstStartHasTheStartingCoinsAndADefaultName) {
    auto run = Start();
    EXPECT_EQ(run->player->GetValue(Gold, -1), 300);
    // Starting balances are not "last added": nothing flies in on the first screen.
    EXPECT_FALSE(CurrencyController::Instance().IsLastAdded(Gold));
    const std::string name = run->player->NamePlayer();
    // rfind with position 0 looks at the start alone, so npos means that the name does not begin
    // with "User".
    EXPECT_EQ(name.rfind("User", 0), std::string::npos) << name;  // replaced by a default name
    EXPECT_FALSE(name.empty());
    auto& hidden = run->Entity<HiddenGameEntity>();
    EXPECT_EQ(hidden.CountHearts(), 5);
    EXPECT_EQ(run->Entity<BonusEntity>().BonusStates().size(), 4u);
    // Compared with the data rather than a fixed number, so adding a notification there does not
    // break the test.
    EXPECT_EQ(run->Entity<NotificationEntity>().CountNotifications(),
              data.notificationData->notifications.size());
}

TEST_F(ModelTest, SecondStartRestoresEveryEntity) {
    auto run = Start();
    const std::string name = run->player->NamePlayer();
    // The balance goes from 300 to 1000 here, and the Compass bought below for 120 leaves 880.
    run->player->Add(mpz_class(700), Gold, -1);
    run->player->Add(mpz_class(12), Stars, -1);
    auto& hidden = run->Entity<HiddenGameEntity>();
    hidden.RunCurrentLevel();
    hidden.CompleteLevel();
    hidden.RemoveHeart();
    hidden.ShowReview();
    ASSERT_TRUE(run->Entity<BonusEntity>().BuyBonus(EnumID::Parse(BonusType::Compass)));
    run->Entity<BonusEntity>().GetBonusStateByType(EnumID::Parse(BonusType::Compass))->Unlock();
    run->Entity<SettingsEntity>().UpdateMusicVolume(0.25f);
    run->Entity<SettingsEntity>().UpdateVibro(false);
    run->Entity<AdsEntity>().DisableAds();
    auto& league = run->Entity<LeaderBoardEntity>();
    league.TryStartLeagueFirst();
    // Table and place are copied before the restart, to compare with the restored league.
    const auto table = league.LeaderboardData();
    const int place = league.PlacePlayer();

    // Hands over the old run, so hidden and league must not be used after this; the checks fetch
    // their entities from the new one.
    run = Restart(std::move(run), 60);

    EXPECT_EQ(run->player->NamePlayer(), name);
    EXPECT_EQ(run->player->CountEnterGame(), 2);
    // The level won above adds nothing to this sum: completing it does not itself pay coins.
    EXPECT_EQ(run->player->GetValue(Gold, -1), 300 + 700 - 120);
    EXPECT_EQ(run->player->GetValue(Stars, -1), 12);
    auto& restored = run->Entity<HiddenGameEntity>();
    // Winning the first level moved the index from 0 to 1, and the heart removed leaves 4 of 5.
    EXPECT_EQ(restored.LevelIndex(), 1);
    EXPECT_EQ(restored.CountHearts(), 4);
    EXPECT_TRUE(restored.IsZeroLevelPassed());
    EXPECT_FALSE(restored.IsCanShowReview());
    const BonusState* compass =
        run->Entity<BonusEntity>().GetBonusStateByType(EnumID::Parse(BonusType::Compass));
    ASSERT_NE(compass, nullptr);
    EXPECT_EQ(compass->count, 1);
    EXPECT_TRUE(compass->isUnlock);
    EXPECT_FLOAT_EQ(run->Entity<SettingsEntity>().MusicVolume(), 0.25f);
    EXPECT_FALSE(run->Entity<SettingsEntity>().IsVibro());
    EXPECT_TRUE(run->Entity<AdsEntity>().IsDisableAds());
    auto& restoredLeague = run->Entity<LeaderBoardEntity>();
    EXPECT_EQ(restoredLeague.GetLeague(), League::Bronze);
    EXPECT_EQ(restoredLeague.LeaderboardData(), table);
    EXPECT_EQ(restoredLeague.PlacePlayer(), place);
    // The period clock went on while the game was closed.
    EXPECT_NEAR(static_cast<double>(restoredLeague.LeftTimeOfLeague()), restoredLeague.DurationLeague() - 60,
                2);
}

TEST_F(ModelTest, PackagedDataHoldsAPlayableWorld) {
    const auto hidden = data.GetHiddenGameData();
    ASSERT_FALSE(hidden->Worlds().empty());
    for (const WorldData& world : hidden->Worlds()) {
        // The repeat index has to lie inside every world's level list, so each world needs more
        // levels than its value.
        EXPECT_LT(hidden->IndexLevelStartRepeat(), static_cast<int>(world.levels.size()));
        EXPECT_FALSE(world.checkPoints.empty());
    }
    EXPECT_GT(hidden->TestLevel().Time(), 0);
    // Looks up a move object by its own first origin. If either list is empty, at() throws and the
    // test fails instead of reading past the end.
    EXPECT_NE(data.MoveData().GetMoveObject(data.MoveData().moveObjects.at(0).origins.at(0)), nullptr);
}

}  // namespace
}  // namespace tt
