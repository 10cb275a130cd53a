/*
 * Runs SaveWorker against an in-memory disk, from collecting values to reading them back. Small
 * saveables write their items into named groups, the worker turns the groups into JSON, packs that
 * into an archive and hands it to the file worker. A second worker built on the same disk then
 * plays the next start of the game: saveables are added first, FirstInit reads the file and gives
 * each group to its owner. The disk is the only state the two workers share, so tests damage, drop
 * or inspect its bytes between them. The last tests call the archive functions directly, without a
 * worker.
 */
#include "gamecore/saves/SaveWorker.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KernelTestSupport.h"
#include "gamecore/saves/SaveZip.h"

namespace tt {
namespace {

// A saveable holding one number.
struct Counter final : ISaveable {
    explicit Counter(std::string group) : name(std::move(group)) {}
    std::string name;
    int value = 0;
    // When false, ProcessSave touches no item, so the group stays empty and the worker leaves it
    // out of the file.
    bool writes = true;
    // Makes ProcessRestore throw, standing in for an owner that cannot digest its group.
    bool fails = false;
    int restores = 0;
    int firstInits = 0;
    void ProcessSave(SaveItemsGroup& group) override {
        if (writes) group.GetItem("v", true)->SetValue(value);
    }
    void ProcessRestore(SaveItemsGroup& group) override {
        // Counted before the throw, so a failed attempt still shows up in the count.
        ++restores;
        if (fails) throw std::runtime_error("cannot read " + name);
        value = group.GetItem("v", true)->GetInt();
    }
    std::string NameSaveGroup() const override { return name; }
    void FirstInitSave() override { ++firstInits; }
};

class SaveWorkerTest : public ::testing::Test {
protected:
    // Every call builds an independent worker over whatever `disk` points to at that moment.
    // Calling it twice in a test therefore gives two runs of the game on one disk, and replacing
    // `disk` first gives a run on an empty one. The prefix "pl" is what makes the archive entry
    // "pl.json".
    std::unique_ptr<SaveWorker> NewWorker() {
        return std::make_unique<SaveWorker>(std::make_unique<test::PassThroughEncoder>(),
                                            std::make_unique<test::MemoryFileWorker>(disk, "pl"));
    }
    // The JSON inside the current file.
    SaveJson FileJson() const { return SaveJson::parse(save_zip::Unpack(disk->file.value(), "pl.json")); }

    // Shared with the file workers, so the contents outlive any one worker and the test can look
    // at them or change them at will.
    std::shared_ptr<test::MemoryDisk> disk = std::make_shared<test::MemoryDisk>();
};

TEST_F(SaveWorkerTest, RoundTripKeepsGroupOrderAndLeavesOutEmptyGroups) {
    // The order b, empty, a is not alphabetical on purpose of the check below: a JSON type that
    // sorted its keys would put a before b in the file.
    Counter b("b"), empty("empty"), a("a");
    empty.writes = false;
    b.value = 2;
    a.value = 1;
    auto worker = NewWorker();
    for (Counter* c : {&b, &empty, &a}) worker->AddSaveable(*c);
    worker->FirstInit();
    EXPECT_EQ(b.firstInits, 1);  // also without a file
    ASSERT_TRUE(worker->SaveAll());
    // Numbers are stored as text, and "empty" has no entry at all rather than an empty list.
    EXPECT_EQ(FileJson().dump(), R"({"b":[{"key":"v","value":"2"}],"a":[{"key":"v","value":"1"}]})");

    Counter b2("b"), empty2("empty"), a2("a");
    // A value no save contains: it survives only if ProcessRestore is not called for a group
    // absent from the file.
    empty2.value = 77;
    int allRestored = 0;
    auto second = NewWorker();
    ConnectionSet connections;
    // Subscribed before FirstInit because the event fires inside that call. `connections` is
    // declared after `second`, so it is destroyed first and lets go while the worker still exists.
    connections.Add(second->onAllRestore.Subscribe([&] { ++allRestored; }));
    for (Counter* c : {&b2, &empty2, &a2}) second->AddSaveable(*c);
    second->FirstInit();
    second->FirstInit();  // once only
    EXPECT_EQ(b2.value, 2);
    EXPECT_EQ(a2.value, 1);
    EXPECT_EQ(empty2.restores, 0);  // its owner keeps its constructed state
    EXPECT_EQ(empty2.value, 77);
    EXPECT_EQ(allRestored, 1);
    EXPECT_EQ(a2.firstInits, 1);
}

TEST_F(SaveWorkerTest, NoFileMeansNoRestoreEvent) {
    Counter c("c");
    auto worker = NewWorker();
    int allRestored = 0;
    ConnectionSet connections;
    connections.Add(worker->onAllRestore.Subscribe([&] { ++allRestored; }));
    worker->AddSaveable(c);
    // No FirstInit call here: the first tick performs the initialisation itself, which is why
    // firstInits is 1 below.
    worker->TickFrame(0);
    EXPECT_EQ(allRestored, 0);
    EXPECT_EQ(c.restores, 0);
    EXPECT_EQ(c.firstInits, 1);
}

// Ticks fall on multiples of 48. The first one at or past 10000 is 209 * 48 = 10032; the next
// period ends at 20032, reached at 418 * 48 = 20064, and the third at 30064, reached at 30096.
// Periods fixed to multiples of 10000 would have saved at 20016 instead, so the list tells the two
// schemes apart.
TEST_F(SaveWorkerTest, PeriodicSaveEveryTenSecondsOfClock) {
    Counter c("c");
    auto worker = NewWorker();
    worker->AddSaveable(c);
    std::vector<std::uint64_t> savedAt;
    for (std::uint64_t clock = 0; clock <= 31000; clock += 48) {
        // The write counter is compared around each tick, so the list holds the clock of the very
        // tick that saved.
        const int before = disk->writes;
        worker->TickFrame(clock);
        if (disk->writes != before) savedAt.push_back(clock);
    }
    // Each period counts from the tick on which the last one ended.
    EXPECT_EQ(savedAt, (std::vector<std::uint64_t>{10032, 20064, 30096}));
}

// The first period counts from clock zero, so a first tick at 50000 is already past it. The next
// one counts from 50000: 59999 is one millisecond short, and 60000 shows that a period of exactly
// 10000 is enough.
TEST_F(SaveWorkerTest, FirstTickLateInTheClockSavesAtOnce) {
    Counter c("c");
    auto worker = NewWorker();
    worker->AddSaveable(c);
    worker->TickFrame(50000);
    EXPECT_EQ(disk->writes, 1);
    worker->TickFrame(59999);
    EXPECT_EQ(disk->writes, 1);
    worker->TickFrame(60000);
    EXPECT_EQ(disk->writes, 2);
}

TEST_F(SaveWorkerTest, PauseWritesTheFile) {
    Counter c("c");
    auto worker = NewWorker();
    worker->AddSaveable(c);
    worker->FirstInit();
    // Neither SaveAll nor a tick has run, so a file on the disk can only come from the pause.
    worker->PauseState();
    EXPECT_TRUE(disk->file.has_value());
}

// The failing group sits between two good ones, so the test covers a group read before the
// exception and one read after it. The throw must be caught per group: if it left the restore
// loop, c would keep 0.
TEST_F(SaveWorkerTest, BrokenGroupDoesNotStopTheOthers) {
    Counter a("a"), b("b"), c("c");
    a.value = 1, b.value = 2, c.value = 3;
    auto worker = NewWorker();
    for (Counter* x : {&a, &b, &c}) worker->AddSaveable(*x);
    worker->FirstInit();
    worker->SaveAll();

    Counter a2("a"), b2("b"), c2("c");
    b2.fails = true;
    auto second = NewWorker();
    for (Counter* x : {&a2, &b2, &c2}) second->AddSaveable(*x);
    second->FirstInit();
    EXPECT_EQ(a2.value, 1);
    EXPECT_EQ(c2.value, 3);
    // One attempt was made and it was not repeated.
    EXPECT_EQ(b2.restores, 1);
}

// The first worker saves both groups, while the second knows only "a" when it reads the file.
// "late" joins afterwards and must still get its value from the file without disturbing what has
// changed since in "a".
TEST_F(SaveWorkerTest, OnlyNotRestoredReadsGroupsAddedLater) {
    Counter a("a"), late("late");
    a.value = 1;
    late.value = 5;
    auto worker = NewWorker();
    worker->AddSaveable(a);
    worker->AddRootSaveable(late);
    worker->FirstInit();
    worker->SaveAll();

    Counter a2("a"), late2("late");
    auto second = NewWorker();
    second->AddSaveable(a2);
    second->FirstInit();
    // Differs from the saved 1, so a second restore of "a" would be visible.
    a2.value = 100;
    second->AddRootSaveable(late2);
    // With true, groups that were already restored are skipped; with false, as in a later test,
    // they are read again.
    second->TryRestoreSaves(true);
    EXPECT_EQ(late2.value, 5);
    EXPECT_EQ(a2.value, 100);        // already restored: left alone
    EXPECT_EQ(late2.firstInits, 0);  // root saveables are not in the FirstInitSave list
}

// Each case damages the current file in another way, from a cut archive to valid JSON with an
// unacceptable value, and expects the same outcome: the bytes are set aside, the backup is
// restored and the log names the cause.
TEST_F(SaveWorkerTest, BrokenFileIsSetAsideAndTheBackupUsed) {
    struct Case {
        const char* name;
        // Receives the intact current file, so a case can cut or blank it; the others ignore it
        // and build an archive of their own.
        std::function<Bytes(const Bytes& good)> breakIt;
        // Text the error log must contain, which shows that the damage was caught at the expected
        // step and not by accident at another.
        const char* layer;
    };
    const std::vector<Case> cases = {
        {"truncated",
         [](const Bytes& good) {
             return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
         },
         "zip:"},
        {"zeros", [](const Bytes& good) { return Bytes(good.size(), 0); }, "zip:"},
        {"not json", [](const Bytes&) { return save_zip::Pack("pl.json", "{\"c\":[{"); }, "json:"},
        {"not an object", [](const Bytes&) { return save_zip::Pack("pl.json", "[1,2]"); }, "json:"},
        {"other entry", [](const Bytes&) { return save_zip::Pack("mn.json", "{}"); }, "no entry pl.json"},
        // Decodes, but cannot be the game's file: restoring it would lose the backup's state.
        {"empty object", [](const Bytes&) { return save_zip::Pack("pl.json", "{}"); }, "group c is missing"},
        {"group not a list", [](const Bytes&) { return save_zip::Pack("pl.json", R"({"c":{"v":"9"}})"); },
         "group c is not a list"},
        {"value out of range",
         [](const Bytes&) { return save_zip::Pack("pl.json", R"({"c":[{"key":"v","value":"-1"}]})"); },
         "group c, item v: -1 is outside 0..100"},
        {"nested a million deep",
         [](const Bytes&) {
             // A million brackets opened and closed inside one item's value. The text is
             // well-formed JSON, so only a limit on depth turns it down; handling it by recursion
             // could exhaust the stack.
             const std::string deep = R"({"c":[{"key":"v","value":)" + std::string(1000000, '[') +
                                      std::string(1000000, ']') + "}]}";
             return save_zip::Pack("pl.json", deep);
         },
         "nested deeper than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh disk for each case, so the count of files set aside starts at zero and the first
        // broken copy gets the suffix 1.
        disk = std::make_shared<test::MemoryDisk>();
        Counter first("c");
        first.value = 7;
        auto worker = NewWorker();
        worker->AddSaveable(first);
        worker->FirstInit();
        worker->SaveAll();
        first.value = 8;
        worker->SaveAll();  // the 7 is now the backup
        // Only the current file, holding 8, is damaged. The backup keeps 7, so a restored 7 proves
        // where the value came from.
        disk->file = c.breakIt(*disk->file);

        test::LogCatcher logs;
        Counter restored("c");
        int allRestored = 0;
        auto second = NewWorker();
        ConnectionSet connections;
        connections.Add(second->onAllRestore.Subscribe([&] { ++allRestored; }));
        second->AddSaveable(restored);
        // The requirements have to be in place before FirstInit, which reads the file. Without
        // them an empty object or a value of -1 would decode as an ordinary save and the backup
        // would not be consulted.
        second->RequireGroup("c");
        second->RequireRange("c", "v", 0, 100);
        second->FirstInit();
        EXPECT_EQ(restored.value, 7);
        // Restoring from the backup counts as a restore: the event fires, and only once despite
        // the failed first read.
        EXPECT_EQ(allRestored, 1);
        EXPECT_EQ(disk->setAside.size(), 1u);
        EXPECT_FALSE(second->IsRestoreProcess());
        EXPECT_TRUE(logs.Contains(log::Level::Error, "Save file sav_pl.bin cannot be read"));
        EXPECT_TRUE(logs.Contains(log::Level::Error, c.layer));
        EXPECT_TRUE(logs.Contains(log::Level::Error, "kept aside as sav_pl.bin.broken-1"));
        EXPECT_TRUE(logs.Contains(log::Level::Warning, "sav_pl.bin: restored from its backup sav_pl.bak"));
    }
}

// With neither a readable file nor a backup, the owners keep their constructed values and
// FirstInitSave still runs. The same worker must then be able to save and read normally.
TEST_F(SaveWorkerTest, BrokenFileWithoutBackupStartsFromDefaultsAndCanReadAgainLater) {
    disk->file = test::ToBytes("garbage");
    test::LogCatcher logs;
    Counter c("c");
    c.value = 3;
    auto worker = NewWorker();
    worker->AddSaveable(c);
    worker->FirstInit();
    EXPECT_EQ(c.value, 3);
    EXPECT_EQ(c.firstInits, 1);
    EXPECT_FALSE(worker->IsRestoreProcess());
    EXPECT_TRUE(logs.Contains(log::Level::Error, "no backup"));
    ASSERT_EQ(disk->setAside.size(), 1u);
    EXPECT_EQ(disk->setAside[0], test::ToBytes("garbage"));  // kept, not deleted

    // The mark was cleared: a later read works.
    worker->SaveAll();
    // Cleared after the save, so the 3 expected below can only have been read from the new file.
    c.value = 0;
    int allRestored = 0;
    ConnectionSet connections;
    connections.Add(worker->onAllRestore.Subscribe([&] { ++allRestored; }));
    worker->TryRestoreSaves(false);
    EXPECT_EQ(c.value, 3);
    EXPECT_EQ(allRestored, 1);
}

// Two saves are needed: the first finds no earlier file to keep, and the second turns that first
// file into the backup. Removing the current file then leaves the backup as the only source.
TEST_F(SaveWorkerTest, MissingFileFallsBackToTheBackup) {
    Counter c("c");
    c.value = 4;
    auto worker = NewWorker();
    worker->AddSaveable(c);
    worker->FirstInit();
    worker->SaveAll();
    worker->SaveAll();
    disk->file.reset();

    Counter restored("c");
    auto second = NewWorker();
    second->AddSaveable(restored);
    second->FirstInit();
    EXPECT_EQ(restored.value, 4);
}

// Damage inside single records does not condemn the file. The item of "c" holds an object where a
// number is expected and reads as 0, while "d" still gets its 5 although a bare 7 sits in its
// list.
TEST_F(SaveWorkerTest, WrongTypedItemFallsBackAloneAndIsNamed) {
    disk->file = save_zip::Pack(
        "pl.json", R"({"c":[{"key":"v","value":{"deep":[1,2,3]}}],"d":[{"key":"v","value":"5"},7]})");
    test::LogCatcher logs;
    Counter c("c"), d("d");
    // Not 0, so the check below shows that the restore ran and overwrote it, unlike a group that
    // is absent from the file.
    c.value = 3;
    auto worker = NewWorker();
    worker->AddSaveable(c);
    worker->AddSaveable(d);
    worker->FirstInit();
    EXPECT_EQ(d.value, 5);
    EXPECT_EQ(c.value, 0);  // the absent record's reading, as for an older file without it
    EXPECT_TRUE(disk->setAside.empty());
    EXPECT_TRUE(
        logs.Contains(log::Level::Warning, R"(Save group c: item "v" holds {"deep":[1,2,3]} instead)"));
    // Records are counted from one in the message: the 7 is the second entry of the list.
    EXPECT_TRUE(logs.Contains(log::Level::Warning, "Save group d: record 2 has no key (7)"));
}

TEST(SaveZip, TrailingZeroBytesAreIgnoredAndGarbageIsNamed) {
    const std::string json = R"({"player":[{"key":"name","value":"Ann"}]})";
    Bytes archive = save_zip::Pack("pl.json", json);
    EXPECT_EQ(save_zip::Unpack(archive, "pl.json"), json);
    for (int zeros = 1; zeros <= 7; ++zeros) {
        // The archive is not rebuilt, so the zeros add up and each length from one to seven
        // trailing bytes is tried.
        archive.push_back(0);
        EXPECT_EQ(save_zip::Unpack(archive, "pl.json"), json);
    }
    EXPECT_THROW(save_zip::Unpack(test::ToBytes("not a zip at all, but long enough to look at"), "pl.json"),
                 std::runtime_error);
    // Empty input is an error like any other unreadable archive, not an empty document.
    EXPECT_THROW(save_zip::Unpack({}, "pl.json"), std::runtime_error);
}

TEST(SaveZip, LargeContentSurvives) {
    std::string big;
    // Gives 108,890 characters: 20 + 270 + 3,600 + 45,000 + 60,000 for numbers of one to five
    // digits, each with its comma. That is past 65,536, so a size or offset kept in 16 bits would
    // show.
    for (int i = 0; i < 20000; ++i) big += std::to_string(i) + ",";
    EXPECT_EQ(save_zip::Unpack(save_zip::Pack("mn.json", big), "mn.json"), big);
}

}  // namespace
}  // namespace tt

namespace tt {
namespace {

struct Named final : ISaveable {
    std::string name;
    void ProcessSave(SaveItemsGroup& group) override { group.GetItem("name", true)->SetValue(name); }
    void ProcessRestore(SaveItemsGroup& group) override { name = group.GetItem("name", true)->GetString(); }
    std::string NameSaveGroup() const override { return "named"; }
    void FirstInitSave() override {}
};

TEST_F(SaveWorkerTest, TextThatIsNotUtf8DoesNotStopTheSave) {
    Named owner;
    // The byte 0xFF cannot occur in UTF-8, and nlohmann::json throws on such text when it dumps
    // with its default error handler. One bad name would then cost the player the whole save.
    owner.name = "Ann\xff";
    auto worker = NewWorker();
    worker->AddSaveable(owner);
    worker->FirstInit();
    ASSERT_TRUE(worker->SaveAll());
    Named restored;
    auto second = NewWorker();
    second->AddSaveable(restored);
    second->FirstInit();
    // The bad byte comes back as U+FFFD, encoded as EF BF BD, and the valid letters around it are
    // untouched.
    EXPECT_EQ(restored.name, "Ann\xEF\xBF\xBD");
}

}  // namespace
}  // namespace tt
