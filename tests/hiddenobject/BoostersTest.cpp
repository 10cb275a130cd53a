/*
 * Checks the booster state and the entity that holds it: using, buying, granting, saving and
 * restoring. Apart from the plain state test, each test starts a model run on the packaged data
 * and changes boosters through the entity. Where saving matters, it hands the run to Restart and
 * reads the states again from the new run. Coins are set to an exact balance first, so purchases
 * can be checked at the edge of the price.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ModelTestSupport.h"
#include "gamecore/model/bonus/BonusEntity.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/saves/SaveItemsGroup.h"
#include "hiddenobject/model/enums/BonusType.h"

namespace tt {
namespace {

constexpr EnumID Gold = CurrencyTypeReserved::GoldReserved;
const EnumID Magnet = EnumID::Parse(BonusType::Magneto);
const EnumID Compass = EnumID::Parse(BonusType::Compass);

class BoostersTest : public test::ModelTest {
protected:
    static BonusEntity& Boosters(test::ModelRun& run) { return run.Entity<BonusEntity>(); }
    // Takes away the whole current balance before adding, so the player ends with exactly this
    // many coins whatever the starting balance was.
    static void SetCoins(test::ModelRun& run, long coins) {
        run.player->Decrement(run.player->GetValue(Gold, -1), Gold, -1);
        run.player->Add(mpz_class(coins), Gold, -1);
    }
};

// With 2 kept and 1 temporary the total is 3; one use takes the temporary one and leaves 2 kept.
// Using from an empty state leaves 0, not -1.
TEST(BonusState, TemporaryBoostersAreUsedFirstAndCountsStayAtZero) {
    BonusState state;
    state.AddCount(2);
    state.AddTempCount(1);
    EXPECT_EQ(state.Count(), 3);
    state.RemoveCount();
    EXPECT_EQ(state.tempCount, 0);
    EXPECT_EQ(state.count, 2);
    BonusState empty;
    empty.RemoveCount();
    EXPECT_EQ(empty.count, 0);
    EXPECT_EQ(empty.Count(), 0);
}

TEST_F(BoostersTest, BuyingTakesThePriceAndNeedsTheCoins) {
    auto run = Start();
    auto& boosters = Boosters(*run);
    const int price = boosters.GetBonusByType(Compass)->price;
    int updates = 0;
    ConnectionSet connections;
    connections.Add(boosters.onUpdateBonusState.Subscribe([&] { ++updates; }));

    SetCoins(*run, price - 1);
    EXPECT_FALSE(boosters.BuyBonus(Compass));
    EXPECT_EQ(run->player->GetValue(Gold, -1), price - 1);
    EXPECT_EQ(boosters.GetBonusStateByType(Compass)->Count(), 0);

    SetCoins(*run, price);
    EXPECT_TRUE(boosters.BuyBonus(Compass));
    EXPECT_EQ(run->player->GetValue(Gold, -1), 0);
    EXPECT_EQ(boosters.GetBonusStateByType(Compass)->count, 1);
    EXPECT_EQ(updates, 0);  // buying raises no change event; the caller refreshes
    const auto bought = run->analytics.Named("buy_bonus");
    ASSERT_EQ(bought.size(), 1u);
    // The event names the booster by its kind number as text; 3 is also the bonusType value in
    // Compass's saved form below.
    EXPECT_EQ(bought[0].Param("name"), "3");
    EXPECT_FALSE(boosters.BuyBonus(EnumID(42)));  // no such booster
}

// Three grants give a total of 3: one temporary and two kept. After the restart the temporary one
// is gone, while the kept 2 and the unlock remain.
TEST_F(BoostersTest, GrantedBoostersLastUntilTheGameCloses) {
    auto run = Start();
    auto& boosters = Boosters(*run);
    int updates = 0;
    ConnectionSet connections;
    connections.Add(boosters.onUpdateBonusState.Subscribe([&] { ++updates; }));
    boosters.GetBonusStateByType(Magnet)->Unlock();
    boosters.AddBonusTemptCount(Magnet);
    boosters.AddBonusCount(Magnet, true);
    boosters.AddBonusCount(Magnet, false);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(boosters.GetBonusStateByType(Magnet)->Count(), 3);

    // The old run is given up here, so the entity is fetched again from the new one instead of
    // through the earlier reference.
    run = Restart(std::move(run));
    const BonusState* magnet = Boosters(*run).GetBonusStateByType(Magnet);
    EXPECT_EQ(magnet->tempCount, 0);
    EXPECT_EQ(magnet->count, 2);
    EXPECT_TRUE(magnet->isUnlock);
}

TEST_F(BoostersTest, SavedStatesHoldTheirJsonForm) {
    auto run = Start();
    auto& boosters = Boosters(*run);
    boosters.GetBonusStateByType(Compass)->AddCount(2);
    boosters.GetBonusStateByType(Compass)->AddTempCount(4);
    boosters.GetBonusStateByType(Compass)->Unlock();
    SaveItemsGroup group(boosters);
    boosters.ProcessSave(group);
    SaveJson array;
    ASSERT_TRUE(group.FillArray(array));
    SaveJson states;
    for (const auto& item : array) {
        if (item["key"] == "bonus_states") states = item["value"];
    }
    // If the key was not found, states is still a null value of size 0, and the test stops here
    // before indexing it.
    ASSERT_EQ(states.size(), 4u);
    // The comparison is on text, so field order counts too. The 4 temporary boosters must leave no
    // trace in it.
    EXPECT_EQ(states[2].dump(), R"({"count":2,"isFreeAdded":false,"isUnlock":true,"bonusType":{"value":3}})");
}

TEST_F(BoostersTest, ChangedDefinitionsKeepCountsByKindInDefinitionOrder) {
    auto run = Start();
    Boosters(*run).GetBonusStateByType(Compass)->AddCount(5);
    Boosters(*run).GetBonusStateByType(Compass)->Unlock();
    Boosters(*run).GetBonusStateByType(Magnet)->AddCount(1);
    struct Case {
        const char* name;
        std::vector<int> kinds;
    };
    // The last case keeps four definitions but swaps kind 4 for 9, so comparing sizes alone would
    // not notice the change.
    const Case cases[] = {
        {"one removed", {3, 1, 4}},
        {"one added", {1, 2, 3, 4, 9}},
        {"same number, other kinds", {3, 2, 9, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BonusDataElement> definitions;
        for (int kind : c.kinds) {
            BonusDataElement element;
            element.price = 10;
            element.bonusType = EnumID(kind);
            definitions.push_back(element);
        }
        const std::vector<BonusDataElement> original = data.bonusData->bonuses;
        data.bonusData->bonuses = definitions;
        run = Restart(std::move(run));
        const auto& states = Boosters(*run).BonusStates();
        ASSERT_EQ(states.size(), c.kinds.size());
        for (std::size_t i = 0; i < states.size(); ++i) {
            EXPECT_EQ(states[i].bonusType.value, c.kinds[i]);
            // Counts follow the kind, not the position: Compass (3) keeps 5, Magnet (1) keeps 1,
            // and the others have 0.
            EXPECT_EQ(states[i].count, c.kinds[i] == 3 ? 5 : c.kinds[i] == 1 ? 1 : 0);
            EXPECT_EQ(states[i].isUnlock, c.kinds[i] == 3);
        }
        // Back to the packaged definitions: the kept states come back as they were.
        data.bonusData->bonuses = original;
        run = Restart(std::move(run));
        EXPECT_EQ(Boosters(*run).GetBonusStateByType(Compass)->count, 5);
    }
}

}  // namespace
}  // namespace tt
