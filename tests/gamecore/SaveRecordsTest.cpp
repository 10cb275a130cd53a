/*
 * Checks how save records turn typed values into text or JSON lists and back, and how a group
 * moves them between its owner and the save file. On saving, the owner writes through GetItem and
 * FillArray then puts the records out in order. On restoring, the group loads the JSON first and
 * then calls the owner, which reads through the typed getters.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KernelTestSupport.h"
#include "gamecore/data/League.h"
#include "gamecore/model/CrashReport.h"
#include "gamecore/model/SaveItemRun.h"
#include "gamecore/protect/ProtectBigIntegerVar.h"
#include "gamecore/saves/SaveItemLists.h"
#include "gamecore/saves/SaveItemsGroup.h"

namespace tt {
namespace {

// An owner whose save and restore are given by the test.
struct Owner final : ISaveable {
    // The defaults do nothing, so a test sets only the half it needs; calling an empty
    // std::function would throw.
    std::function<void(SaveItemsGroup&)> save = [](SaveItemsGroup&) {};
    std::function<void(SaveItemsGroup&)> restore = [](SaveItemsGroup&) {};
    int restores = 0;
    void ProcessSave(SaveItemsGroup& group) override { save(group); }
    void ProcessRestore(SaveItemsGroup& group) override {
        // Counted before the callback, so a restore that throws is counted too.
        ++restores;
        restore(group);
    }
    std::string NameSaveGroup() const override { return "owner"; }
    void FirstInitSave() override {}
};

// A list element that supplies its own JSON, here the id as text, so an Item with id 1 is written
// as "1".
struct Item final : IArrayItem {
    int id;
    explicit Item(int i) : id(i) {}
    SaveJson GetArrayValue() const override { return SaveJson(std::to_string(id)); }
};

// Save has to come first, as it lets the owner fill the records that FillArray writes. Only for
// groups with at least one record, because FillArray returns false for an empty one.
SaveJson Filled(SaveItemsGroup& group) {
    group.Save();
    SaveJson out;
    EXPECT_TRUE(group.FillArray(out));
    return out;
}

TEST(SaveItem, PlainValuesAreWrittenAsInvariantText) {
    struct Case {
        std::function<void(SaveItem&)> set;
        std::string text;
    };
    // The literal "name" is a pointer, which C++ converts to bool more readily than to a string
    // class, so this case guards against it being written as "True". The largest unsigned value
    // must not turn into -1, and 0.1f is written in short form.
    const std::vector<Case> cases = {
        {[](SaveItem& i) { i.SetValue(5); }, "5"},
        {[](SaveItem& i) { i.SetValue(std::int64_t{-9000000000}); }, "-9000000000"},
        {[](SaveItem& i) { i.SetValue(std::numeric_limits<std::uint64_t>::max()); }, "18446744073709551615"},
        {[](SaveItem& i) { i.SetValue(true); }, "True"},
        {[](SaveItem& i) { i.SetValue(false); }, "False"},
        {[](SaveItem& i) { i.SetValue(0.1f); }, "0.1"},
        {[](SaveItem& i) { i.SetValue(-1234.5f); }, "-1234.5"},
        {[](SaveItem& i) { i.SetValue("name"); }, "name"},
        {[](SaveItem& i) { i.SetValue(nullptr); }, ""},
    };
    for (const Case& c : cases) {
        SaveItem item("k");
        c.set(item);
        EXPECT_EQ(item.Value(), c.text);
        EXPECT_FALSE(item.IsArray());
    }
}

TEST(SaveItem, TypedGettersReadOnlyWhatParsesWhole) {
    struct Case {
        std::string text;
        bool b;
        std::int32_t i;
        std::int64_t l;
        std::uint64_t ul;
        float f;
    };
    // A number that does not fit the asked type reads as 0: 2147483648 is one above the 32-bit
    // maximum, so GetInt gives 0 while GetLong reads it, and -1 has no unsigned reading. Only the
    // word "true", in any letter case, is true; "5" is not. Spaces around a number and a leading
    // plus are accepted.
    const std::vector<Case> cases = {
        {"", false, 0, 0, 0, 0},  // a record created empty
        {"5", false, 5, 5, 5, 5},
        {"True", true, 0, 0, 0, 0},
        {"tRuE", true, 0, 0, 0, 0},
        {"-1", false, -1, -1, 0, -1},
        {"2147483648", false, 0, 2147483648, 2147483648u, 2147483648.0f},
        {"12x", false, 0, 0, 0, 0},
        {"0.5", false, 0, 0, 0, 0.5f},
        {"1,5", false, 0, 0, 0, 0},  // a decimal comma is not the save format
        {" +7 ", false, 7, 7, 7, 7},
    };
    for (const Case& c : cases) {
        SaveItem item("k");
        item.SetValue(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(item.GetBool(), c.b);
        EXPECT_EQ(item.GetInt(), c.i);
        EXPECT_EQ(item.GetLong(), c.l);
        EXPECT_EQ(item.GetULong(), c.ul);
        EXPECT_EQ(item.GetFloat(), c.f);
    }
}

TEST(SaveItem, FloatsReadBackExactly) {
    // Covers values that too few digits would spoil, plus the lowest float and the smallest one
    // above zero. 16777217 itself is already rounded to 16777216 when stored as a float.
    for (float value : {0.1f, 1.0f / 3.0f, 16777217.0f, -3.4028235e38f, 1e-45f}) {
        SaveItem item("k");
        item.SetValue(value);
        EXPECT_EQ(item.GetFloat(), value) << item.Value();
    }
}

TEST(SaveItem, EnumsAreWrittenByNameAndReadFromANameOrANumber) {
    SaveItem item("k");
    item.SetValue(League::Silver);
    EXPECT_EQ(item.Value(), "Silver");
    struct Case {
        const char* text;
        League read;
    };
    // Saves written before names were used hold numbers; an unknown text is the zero member.
    for (const Case& c :
         {Case{"Silver", League::Silver}, Case{"2", League::Silver}, Case{"Diamond", League::Diamond},
          Case{"0", League::none}, Case{"silver", League::none}, Case{"Copper", League::none},
          Case{"", League::none}}) {
        // Set as text to imitate a value read from a file. Names compare exactly, so "silver" is
        // unknown and gives none, while the number 2 gives Silver.
        item.SetValue(c.text);
        EXPECT_EQ(item.GetEnum<League>(), c.read) << c.text;
    }
}

TEST(SaveItem, ProtectedNumbers) {
    SaveItem item("k");

    // Thirty digits do not fit 64 bits, so the value has to pass through the record as text and
    // not as a built-in integer.
    item.SetValue(ProtectBigIntegerVar(mpz_class("123456789012345678901234567890")));
    EXPECT_EQ(item.GetProtectBigInteger().Value(), mpz_class("123456789012345678901234567890"));
}

TEST(SaveItemsGroup, PlainRecordsAreJsonStringsInRecordOrder) {
    Owner owner;
    owner.save = [](SaveItemsGroup& g) {
        g.GetItem("b", true)->SetValue(5);
        g.GetItem("a", true)->SetValue(true);
    };
    SaveItemsGroup group(owner);
    // The order is that of creation, b before a, with no sorting by key. Plain values are JSON
    // strings even for numbers and flags.
    EXPECT_EQ(Filled(group).dump(), R"([{"key":"b","value":"5"},{"key":"a","value":"True"}])");
}

TEST(SaveItemsGroup, GroupWithoutRecordsIsNotWritten) {
    Owner owner;
    SaveItemsGroup group(owner);
    group.Save();
    SaveJson out = "untouched";
    // The false result is the caller's sign to leave the group out; the output argument is not
    // touched.
    EXPECT_FALSE(group.FillArray(out));
    EXPECT_EQ(out, "untouched");
}

TEST(SaveItemsGroup, GetItemCreatesOnlyWhenAsked) {
    Owner owner;
    SaveItemsGroup group(owner);
    EXPECT_EQ(group.GetItem("x", false), nullptr);
    SaveItem* created = group.GetItem("x", true);
    // Asking again gives the same record, not a second one with the same key.
    EXPECT_EQ(group.GetItem("x", false), created);
    EXPECT_EQ(group.GetItem("X", false), nullptr);  // keys compare exactly
}

TEST(SaveItemsGroup, KeyReadOnRestoreButMissingFromFileIsWrittenNextTime) {
    Owner owner;
    int level = -1;
    // Asking with true creates the missing record, and its empty text reads as 0, which replaces
    // the -1.
    owner.restore = [&](SaveItemsGroup& g) { level = g.GetItem("lvl", true)->GetInt(); };
    SaveItemsGroup group(owner);
    group.Restore(SaveJson::parse(R"([{"key":"other","value":"3"}])"), false);
    EXPECT_EQ(level, 0);
    // The owner's save does nothing here, so both records come from the restore: "other" is kept
    // although nobody read it, and "lvl" follows with empty text.
    EXPECT_EQ(Filled(group).dump(), R"([{"key":"other","value":"3"},{"key":"lvl","value":""}])");
}

TEST(SaveItemsGroup, RestoreTakesTheTextOfAnyJsonValue) {
    Owner owner;
    std::vector<std::string> seen;
    owner.restore = [&](SaveItemsGroup& g) {
        for (const char* key : {"s", "n", "null", "missing"})
            seen.push_back(g.GetItem(key, true)->GetString());
    };
    SaveItemsGroup group(owner);
    // The number 12 becomes the text "12"; a null and an absent value both become empty text.
    group.Restore(
        SaveJson::parse(
            R"([{"key":"s","value":"text"},{"key":"n","value":12},{"key":"null","value":null},{"key":"missing"}])"),
        false);
    EXPECT_EQ(seen, (std::vector<std::string>{"text", "12", "", ""}));
}

TEST(SaveItemsGroup, OnlyNotRestoredSkipsARestoredGroup) {
    Owner owner;
    SaveItemsGroup group(owner);
    const SaveJson file = SaveJson::parse(R"([{"key":"a","value":"1"}])");
    // The second argument limits the call to groups not yet restored. The first call runs the
    // owner, the second is skipped, and the later one with false runs it again.
    group.Restore(file, true);
    group.Restore(file, true);
    EXPECT_EQ(owner.restores, 1);
    group.Restore(file, false);
    EXPECT_EQ(owner.restores, 2);
    EXPECT_TRUE(group.IsRestored());
}

TEST(SaveItemsGroup, FailingOwnerIsLoggedAndReportedAndTheGroupCountsAsRestored) {
    test::LogCatcher logs;
    std::vector<std::pair<CrashReport::Kind, std::string>> reports;
    CrashReport::SetHandler([&](CrashReport::Kind kind, std::string_view text) {
        reports.emplace_back(kind, std::string(text));
    });
    Owner owner;
    owner.restore = [](SaveItemsGroup&) { throw std::runtime_error("bad balance"); };
    SaveItemsGroup group(owner);
    // The owner's exception stops inside Restore, so one failing owner does not break off its
    // caller.
    EXPECT_NO_THROW(group.Restore(SaveJson::array(), false));
    // The handler holds the local vector by reference and is set through a static function, so it
    // must be removed before the test ends.
    CrashReport::SetHandler({});

    // Counting as restored means that a later call limited to groups not yet restored will not run
    // the failing owner again.
    EXPECT_TRUE(group.IsRestored());
    EXPECT_TRUE(logs.Contains(log::Level::Error, "Error restore save item group: owner. bad balance"));
    // The crash report gets two entries in this order: the full log line, then the exception's own
    // text.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].first, CrashReport::Kind::Log);
    EXPECT_EQ(reports[0].second, "Error restore save item group: owner. bad balance");
    EXPECT_EQ(reports[1].first, CrashReport::Kind::Exception);
    EXPECT_EQ(reports[1].second, "bad balance");
}

TEST(SaveItemLists, NestedListsArrayItemsRecordsAndAbsentElements) {
    Item one(1), two(2);
    SaveItemRun run;
    run.NameAction = 3;
    run.DelayTime = 1500.5f;
    Owner owner;
    owner.save = [&](SaveItemsGroup& g) {
        g.GetItem("nested", true)->SetValue(std::vector<std::vector<int>>{{1, 2}, {}, {3}});
        // The null pointer here and the nullopt below are left out of the written list, not
        // written as null, so three elements become two. The empty inner list in "nested" does
        // stay, as [].
        g.GetItem("items", true)->SetValue(std::vector<const Item*>{&one, nullptr, &two});
        g.GetItem("maybe", true)->SetValue(std::vector<std::optional<std::string>>{"a", std::nullopt, "b"});
        g.GetItem("floats", true)->SetValue(std::vector<float>{0.1f});
        g.GetItem("runs", true)->SetValue(std::vector<SaveItemRun>{run});
    };
    SaveItemsGroup group(owner);
    EXPECT_EQ(
        Filled(group).dump(),
        R"([{"key":"nested","value":[[1,2],[],[3]]},)"
        R"({"key":"items","value":["1","2"]},)"
        R"({"key":"maybe","value":["a","b"]},)"
        R"({"key":"floats","value":[0.1]},)"
        R"({"key":"runs","value":[{"name":3,"delay":1500.5,"is_rep":false,"time_left":0.0,"is_add_tlft":false,"other":null}]}])");
}

TEST(SaveItemLists, RestoredListIsReadAndWrittenBackUnchanged) {
    Owner owner;
    std::vector<std::vector<int>> nested;
    std::vector<SaveItemRun> runs;
    owner.restore = [&](SaveItemsGroup& g) {
        // The converter is called for one element at a time, here an inner list; GetListObject
        // needs none, since SaveItemRun knows its own JSON form.
        nested = g.GetItem("nested", true)->GetList<std::vector<int>>([](const SaveJson& e) {
            return e.get<std::vector<int>>();
        });
        runs = g.GetItem("runs", true)->GetListObject<SaveItemRun>();
    };
    SaveItemsGroup group(owner);
    const SaveJson file = SaveJson::parse(
        R"([{"key":"nested","value":[[1,2],[3]]},{"key":"runs","value":[{"name":9,"delay":2000.0,"is_rep":true,"time_left":5.0,"is_add_tlft":false,"other":{"x":1}}]}])");
    group.Restore(file, false);
    EXPECT_EQ(nested, (std::vector<std::vector<int>>{{1, 2}, {3}}));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].NameAction, 9);
    EXPECT_TRUE(runs[0].IsRepeat);
    ASSERT_TRUE(runs[0].OtherData);
    EXPECT_EQ((*runs[0].OtherData)["x"], 1);

    // The owner sets nothing on saving, so the output must come from the restored lists. They
    // survive because the restore above read them; the next test shows a list that nobody reads.
    owner.save = [](SaveItemsGroup&) {};
    EXPECT_EQ(Filled(group), file);
}

TEST(SaveItemLists, RestoredListNeitherReadNorSetIsWrittenAsEmptyText) {
    test::LogCatcher logs;
    Owner owner;
    SaveItemsGroup group(owner);
    group.Restore(SaveJson::parse(R"([{"key":"list","value":[1,2]}])"), false);
    // The owner's empty callbacks never touch "list", so [1,2] is written as empty text and a
    // warning names the key. An owner has to read or set each list it wants to keep.
    EXPECT_EQ(Filled(group).dump(), R"([{"key":"list","value":""}])");
    EXPECT_TRUE(logs.Contains(log::Level::Warning, "\"list\""));
}

TEST(SaveItemLists, ListOfAPlainRecordIsEmpty) {
    Owner owner;
    // Starts with an element so that the empty result proves the assignment took place. The plain
    // text "5" is not read as a list of one number.
    std::vector<int> list{42};
    owner.restore = [&](SaveItemsGroup& g) {
        list = g.GetItem("list", true)->GetList<int>([](const SaveJson& e) { return e.get<int>(); });
    };
    SaveItemsGroup group(owner);
    group.Restore(SaveJson::parse(R"([{"key":"list","value":"5"}])"), false);
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace tt
