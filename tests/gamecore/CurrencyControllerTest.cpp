/*
 * Tests the controller that keeps big-integer balances for each currency kind, with separate
 * balances for levels. Add and Decrement change a balance and fire onUpdateView, and the latest
 * add is remembered so that UpdateProgressViewAdd can run a counter from the old balance to the
 * new one. ProcessSave writes the balances into a SaveItemsGroup and ProcessRestore reads them
 * back, possibly into another controller. The restore tests alter the group between those two
 * calls to see what is refused or limited.
 */
#include "gamecore/model/currency/CurrencyController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/saves/SaveItemsGroup.h"

namespace tt {
namespace {

constexpr EnumID Gold = CurrencyTypeReserved::GoldReserved;
constexpr EnumID Stars = CurrencyTypeReserved::StarReserved;

class CurrencyControllerTest : public ::testing::Test {
protected:
    CurrencyController controller{
        std::vector<EnumID>(std::begin(CurrencyTypeReserved::All), std::end(CurrencyTypeReserved::All))};

    // Gives the keys in the order in which the group writes them, so the comparisons below check
    // the order as well as the names.
    std::vector<std::string> Keys(SaveItemsGroup& group) {
        std::vector<std::string> keys;
        SaveJson array;
        group.FillArray(array);
        for (const auto& item : array) keys.push_back(item["key"].get<std::string>());
        return keys;
    }
};

TEST_F(CurrencyControllerTest, ABalanceNeverGoesBelowZero) {
    controller.Add(30, Gold);
    std::vector<EnumID> updates;
    ConnectionSet connections;
    connections.Add(controller.onUpdateView.Subscribe([&](EnumID kind) { updates.push_back(kind); }));
    controller.Decrement(50, Gold);
    EXPECT_EQ(controller.GetValue(Gold), 0);
    // The balance stops at zero, but the last decrement reports the 50 that was asked for, not the
    // 30 that was there.
    EXPECT_EQ(controller.LastDecrement(), 50);
    EXPECT_EQ(controller.LastDecrementCurrency(), Gold);
    EXPECT_TRUE(controller.IsDecrement());
    controller.Add(5, Gold);
    EXPECT_FALSE(controller.IsDecrement());
    // The first Add came before the subscription, so only Decrement and the second Add are seen.
    EXPECT_EQ(updates, (std::vector<EnumID>{Gold, Gold}));
}

TEST_F(CurrencyControllerTest, LastAddedIsTheLatestAddUnlessLocked) {
    controller.Add(10, Gold);
    controller.Add(20, Gold);
    EXPECT_EQ(controller.LastAdd(Gold), 20);
    EXPECT_TRUE(controller.IsLastAdded(Gold));
    EXPECT_FALSE(controller.IsLastAdded(Stars));
    controller.SetLockAddLast(true);
    // The lock keeps an add out of the last-added record only; the balance still grows, which
    // gives 10 + 20 + 500 = 530 at the end.
    controller.Add(500, Gold);
    EXPECT_EQ(controller.LastAdd(Gold), 20);
    controller.SetLockAddLast(false);
    controller.ClearLastAdded(Gold);
    EXPECT_FALSE(controller.IsLastAdded(Gold));
    EXPECT_EQ(controller.GetValue(Gold), 530);
}

TEST_F(CurrencyControllerTest, TheCounterCountsFromTheBalanceBeforeTheLastAdd) {
    controller.Add(1000, Gold);
    controller.Add(12000, Gold);
    std::vector<std::string> texts;
    std::vector<mpz_class> values;
    ConnectionSet connections;
    connections.Add(controller.onUpdateProgressView.Subscribe(
        [&](EnumID, std::string text, bool) { texts.push_back(text); }));
    connections.Add(controller.onUpdateProgressView2.Subscribe(
        [&](EnumID, mpz_class value) { values.push_back(value); }));
    // The value is the old balance plus delta times the last add: 1000 + 0.5 * 12000 = 7000.
    for (float delta : {0.0f, 0.5f, 1.0f}) controller.UpdateProgressViewAdd(Gold, delta);
    EXPECT_EQ(values, (std::vector<mpz_class>{1000, 7000, 13000}));
    EXPECT_EQ(texts, (std::vector<std::string>{"1000", "7000", "13000"}));
    // While the coins fly, another add is not taken for the flight's amount.
    controller.UpdateProgressViewAdd(Gold, 0.0f);
    controller.Add(5, Gold);
    EXPECT_EQ(controller.LastAdd(Gold), 12000);
    // Progress 1 ends the flight, so the next add is recorded as the last one again.
    controller.UpdateProgressViewAdd(Gold, 1.0f);
    controller.Add(5, Gold);
    EXPECT_EQ(controller.LastAdd(Gold), 5);
}

TEST_F(CurrencyControllerTest, LevelBalancesAndUnknownKinds) {
    // An unused level reads as zero, whereas an unknown currency kind throws.
    EXPECT_EQ(controller.GetValue(Gold, 2), 0);  // a level that was never used
    controller.Add(7, Gold, 2);
    EXPECT_EQ(controller.GetValue(Gold, 2), 7);
    EXPECT_EQ(controller.GetValue(Gold), 0);
    EXPECT_EQ(controller.TryGetLevelCurrency(Gold), 2);
    EXPECT_THROW(controller.GetValue(EnumID(77)), std::out_of_range);
    EXPECT_EQ(controller.FormatCurrency(Gold, 2), "7");
}

TEST_F(CurrencyControllerTest, LevelItemsAreWrittenOnlyAfterARestore) {
    controller.Add(1500000, Gold);
    SaveItemsGroup before(controller);
    controller.ProcessSave(before);
    EXPECT_EQ(Keys(before), (std::vector<std::string>{"1000", "1001", "1003", "1004"}));

    int updates = 0;
    ConnectionSet connections;
    connections.Add(controller.onUpdateView.Subscribe([&](EnumID) { ++updates; }));
    // After a restore each kind also gets a "_lvl" item on the next save, even when its level is
    // 0.
    controller.ProcessRestore(before);
    EXPECT_EQ(updates, 4);  // every kind's counter refreshes
    EXPECT_EQ(controller.GetValue(Gold), 1500000);
    SaveItemsGroup after(controller);
    controller.ProcessSave(after);
    EXPECT_EQ(Keys(after), (std::vector<std::string>{"1000", "1001", "1003", "1004", "1000_lvl", "1001_lvl",
                                                     "1003_lvl", "1004_lvl"}));
    EXPECT_EQ(after.GetItem("1000_lvl", false)->GetInt(), 0);
    EXPECT_EQ(controller.FormatCurrency(Gold), "1.5m");
}

TEST_F(CurrencyControllerTest, RestoreReplacesBalancesAndRefusesEditedOnes) {
    CurrencyController saved{{Gold, Stars}};
    // Larger than any 64-bit integer, so the save must carry the amount without narrowing it.
    saved.Add(mpz_class("123456789012345678901234567890"), Gold);
    saved.Add(40, Stars);
    saved.Add(9, Stars, 1);
    SaveItemsGroup group(saved);
    saved.ProcessSave(group);
    group.GetItem("1003_lvl", true)->SetValue(1);
    std::string edited = group.GetItem("1003", false)->GetString();
    // The saved text holds the amount between underscores. If that form changes, find returns npos
    // and replace throws, so the test cannot pass without having edited anything.
    edited.replace(edited.find("_40_"), 4, "_41_");
    group.GetItem("1003", false)->SetValue(edited);

    // Balances held before the restore must not survive it: Gold is overwritten, and Crystal,
    // which the saved controller does not know, falls back to zero.
    controller.Add(999, Gold);
    controller.Add(3, CurrencyTypeReserved::CrystalReserved);
    controller.ProcessRestore(group);
    EXPECT_EQ(controller.GetValue(Gold), mpz_class("123456789012345678901234567890"));
    EXPECT_EQ(controller.GetValue(Stars), 0);     // the edited text is refused
    EXPECT_EQ(controller.GetValue(Stars, 1), 9);  // level items are read up to the saved level
    EXPECT_EQ(controller.GetValue(CurrencyTypeReserved::CrystalReserved), 0);  // absent from the save
    EXPECT_FALSE(controller.IsLockAddLast());
}

TEST_F(CurrencyControllerTest, ALevelCountBeyondTheSavedRecordsIsCutToThem) {
    CurrencyController saved{{Gold, Stars}};
    for (int level = 1; level <= 3; ++level) saved.Add(level, Stars, level);
    SaveItemsGroup group(saved);
    saved.ProcessSave(group);
    // Claims 100000 levels where only three were stored. The restore has to limit the count by the
    // records present, or it would do work and create records for each level claimed.
    group.GetItem("1003_lvl", true)->SetValue(100000);
    // Taken before the restore, because reading may itself add records to the group.
    const std::size_t records = group.Count();

    controller.ProcessRestore(group);
    EXPECT_EQ(controller.GetValue(Stars, 3), 3);
    EXPECT_LE(controller.TryGetLevelCurrency(Stars), static_cast<int>(records));
    EXPECT_LT(group.Count(), 100u) << "a record was made for every level named";
    // Saving again shows that the inflated level count is not carried into the next save.
    SaveItemsGroup next(controller);
    controller.ProcessSave(next);
    EXPECT_LT(next.Count(), 100u);
}

TEST_F(CurrencyControllerTest, EveryOneOfManyLevelsIsRestored) {
    CurrencyController saved{{Gold, Stars}};
    constexpr int kLevels = 20000;
    // Every fourth level gets a balance of zero, the last one included (20000 % 4 = 0), so an
    // empty level must neither end the reading early nor shorten the level count.
    for (int level = 1; level <= kLevels; ++level) saved.Add(level % 4, Stars, level);
    SaveItemsGroup group(saved);
    saved.ProcessSave(group);

    controller.ProcessRestore(group);
    EXPECT_EQ(controller.TryGetLevelCurrency(Stars), kLevels);
    for (int level : {1, 2, 3, 4, 9999, kLevels})
        EXPECT_EQ(controller.GetValue(Stars, level), level % 4) << level;
}

}  // namespace
}  // namespace tt
