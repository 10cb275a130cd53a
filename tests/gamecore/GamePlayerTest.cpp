/*
 * Runs GamePlayer through first start, pause, resume and cold start, and checks what its entities,
 * save file and analytics see. A generator fills each new player and gives it a save worker on one
 * shared in-memory disk, so building a second player stands for starting the game again. Wall time
 * comes from the test clock and game time from a MainGameEntity, and the tests move the two
 * separately. A player's saved state is read in its first TickFrame, so tests subscribe to events
 * before that call and look at restored values after it.
 */
#include "gamecore/model/GamePlayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KernelTestSupport.h"
#include "gamecore/model/MainGameEntity.h"
#include "gamecore/saves/SaveItemsGroup.h"
#include "gamecore/saves/SaveWorker.h"
#include "gamecore/saves/SaveZip.h"

namespace tt {
namespace {

// The smallest entity data: GameEntity::Create takes the id and name from it, and the id also
// names the save groups.
struct Record final : IGameEntityData {
    Record(std::int32_t i, std::string n) : id(i), name(std::move(n)) {}
    std::int32_t id;
    std::string name;
    std::int32_t Id() const override { return id; }
    std::string NameEntity() const override { return name; }
};

// An entity with one timed action (0) and one saved number.
class TimedEntity : public GameEntity, public ITick {
public:
    // The processor is made here and not in a constructor because it is tied to the owning player.
    // The action captures this, so the entity must stay at one address, which holding it by
    // unique_ptr ensures.
    void SetPlayer(GamePlayer& owner) override {
        GameEntity::SetPlayer(owner);
        processor = &CreateTickTimeProcessor(false);
        processor->RegisterRunAction(0, [this](bool restore, int count, bool, const ActionData&) {
            ends.push_back({restore, count});
        });
    }
    // Needs SetPlayer to have run, as the processor is null until then. The count lets tests tell
    // how often the player reached this entity.
    void TickFrame(std::uint64_t passedTime) override {
        ++ticks;
        processor->TickFrame(passedTime);
    }
    // The base class goes first, here and in the restore, so its own items are handled before the
    // added one.
    void ProcessSave(SaveItemsGroup& group) override {
        GameEntity::ProcessSave(group);
        group.GetItem("value", true)->SetValue(value);
    }
    void ProcessRestore(SaveItemsGroup& group) override {
        GameEntity::ProcessRestore(group);
        value = group.GetItem("value", true)->GetInt();
    }
    void RestoreCopiesComplete() override { ++copiesComplete; }
    // Gives the player a blank instance to turn into a copy; its number and value come from the
    // copy's own save group. DerivedEntity inherits this, so its copy would be a plain
    // TimedEntity.
    std::unique_ptr<GameEntity> CreateCopyEntity() const override { return std::make_unique<TimedEntity>(); }
    void SetCountCopy(int n) { countCopy = n; }

    // Not owned here.
    TickTimeProcessor* processor = nullptr;
    // One entry per finished action: whether it ended during a restore, and the count passed to
    // the callback.
    std::vector<std::pair<bool, int>> ends;
    int value = 0;
    int ticks = 0;
    int copiesComplete = 0;
};

class DerivedEntity final : public TimedEntity {};
class PlainEntity final : public GameEntity {};

// Logs the calls in order as plain text, so a test can compare the whole sequence at once.
// Parameters go to a separate list, filled only by the overload that has them.
struct Analytic final : IAnalytic {
    std::vector<std::string> calls;
    std::vector<AnalyticParams> params;
    void Init() override {}
    void SendEvent(const std::string& name) override { calls.push_back(name); }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        calls.push_back(name + "=" + value);
    }
    void SendEvent(const std::string& name, const AnalyticParams& p) override {
        calls.push_back(name);
        params.push_back(p);
    }
    void ForceSend() override { calls.push_back("force"); }
};

// Builds players whose save file lives on one in-memory disk.
struct Generator final : IDefaultPlayerStateGenerator {
    // Shared with each file worker made below, so the file outlives the player that wrote it and
    // the next player finds it.
    std::shared_ptr<test::MemoryDisk> disk = std::make_shared<test::MemoryDisk>();
    std::function<void(GamePlayer&)> fill = [](GamePlayer&) {};
    Analytic analytic;
    // The save worker and the analytics are in place before fill adds entities. The player gets a
    // bare pointer to the analytic, so the generator must outlive it.
    void Generate(GamePlayer& player) override {
        player.InitSaveWorker(
            std::make_unique<SaveWorker>(std::make_unique<test::PassThroughEncoder>(),
                                         std::make_unique<test::MemoryFileWorker>(disk, "pl")));
        player.InitAnalytics({&analytic});
        fill(player);
    }
};

// The members are built in this order and destroyed in reverse, so the test clock is in force
// before the clock entity exists and until after it is gone. The default fill adds one timed
// entity with id 5.
class GamePlayerTest : public ::testing::Test {
protected:
    GamePlayerTest() {
        generator.fill = [](GamePlayer& p) {
            p.AddEntity(GameEntity::Create<TimedEntity>(Record(5, "timed")));
        };
    }
    // Each call is a new run of the game on the same disk and the same clock entity.
    std::unique_ptr<GamePlayer> NewPlayer() { return std::make_unique<GamePlayer>(generator, clockEntity); }
    // Needs a save to have been written first. The inner name pl.json must match the one the save
    // was packed under.
    SaveJson FileJson() const {
        return SaveJson::parse(save_zip::Unpack(generator.disk->file.value(), "pl.json"));
    }

    test::ClockScope clock;
    MainGameEntity clockEntity;
    Generator generator;
};

// The effective id is the true id XOR the copy number times 111111. Copy 0 leaves the id as it is,
// and 5 with copy 3 gives 5 ^ 333333 = 333328. The last row multiplies as unsigned because
// 2222220000 does not fit a signed 32-bit integer, where overflow would be undefined.
TEST(GameEntity, EffectiveIdAndGroupName) {
    struct Case {
        std::int32_t id, numberCopy, effective;
    };
    const std::vector<Case> cases = {
        {664321, 0, 664321},
        {664321, 1, 664321 ^ 111111},  // 758022
        {5, 3, 5 ^ 333333},
        {7, 20000, 7 ^ static_cast<std::int32_t>(20000u * 111111u)},  // the product wraps at 32 bits
    };
    for (const Case& c : cases) {
        auto entity = GameEntity::Create<PlainEntity>(Record(c.id, "e"));
        entity->SetNumberCopy(c.numberCopy);
        EXPECT_EQ(entity->GetId(), c.effective);
        EXPECT_EQ(entity->GetTrueId(), c.id);
        EXPECT_EQ(entity->NameSaveGroup(), "entity_" + std::to_string(c.effective));
        EXPECT_EQ(entity->GetArrayValue(), std::to_string(c.effective));
    }
    EXPECT_EQ(GameEntity::Create<PlainEntity>(Record(664321, ""))->NameSaveGroup(), "entity_664321");
    // The id is stored as a JSON text, quotes included, not as a number.
    EXPECT_EQ(GameEntity::Create<PlainEntity>(Record(1, ""))->GetArrayValue().dump(), "\"1\"");

    // Equality goes by effective id: different names still match, but another copy number does
    // not. The static form also accepts null, and two nulls count as the same.
    auto a = GameEntity::Create<PlainEntity>(Record(9, "a"));
    auto b = GameEntity::Create<PlainEntity>(Record(9, "b"));
    EXPECT_TRUE(*a == *b);
    b->SetNumberCopy(1);
    EXPECT_FALSE(*a == *b);
    EXPECT_TRUE(GameEntity::Same(nullptr, nullptr));
    EXPECT_FALSE(GameEntity::Same(a.get(), nullptr));
}

// Lookup by type also matches derived classes and takes the first match in the order of adding. A
// failed lookup by id gives null, while a failed lookup by type throws.
TEST_F(GamePlayerTest, LookUpsByTypeAndId) {
    generator.fill = [](GamePlayer& p) {
        p.AddEntity(GameEntity::Create<PlainEntity>(Record(1, "plain")));
        p.AddEntity(GameEntity::Create<DerivedEntity>(Record(2, "derived")));
        p.AddEntity(GameEntity::Create<TimedEntity>(Record(3, "timed")));
    };
    auto player = NewPlayer();
    TimedEntity& timed = player->GetOneEntity<TimedEntity>();
    DerivedEntity& derived = player->GetOneEntity<DerivedEntity>();
    EXPECT_EQ(&timed, &derived);  // the derived entity is the first TimedEntity
    EXPECT_EQ(&player->GetOneEntity<TimedEntity>(), &timed);
    EXPECT_EQ(timed.GetTrueId(), 2);
    EXPECT_EQ(player->GetList<TimedEntity>().size(), 2u);
    EXPECT_EQ(player->GetList<GameEntity>().size(), 3u);
    EXPECT_EQ(player->GetGameEntityById<TimedEntity>(3)->Name(), "timed");
    EXPECT_EQ(player->GetGameEntityById<TimedEntity>(1), nullptr);  // id 1 is not a TimedEntity
    EXPECT_EQ(player->GetGameEntityById<GameEntity>(99), nullptr);
    // A local type that no player can hold, so the lookup is sure to fail.
    struct Absent final : GameEntity {};
    EXPECT_THROW(player->GetOneEntity<Absent>(), std::out_of_range);
}

// The order of groups is part of the file format checked here: the player and its tick group
// first, then each entity followed by its own tick group if it has a processor. The comparison
// works because SaveJson keeps the order of insertion; sorted keys would put entity_5 first.
TEST_F(GamePlayerTest, SaveRegistrationOrder) {
    generator.fill = [](GamePlayer& p) {
        p.AddEntity(GameEntity::Create<TimedEntity>(Record(5, "a")));
        p.AddEntity(GameEntity::Create<PlainEntity>(Record(6, "b")));
    };
    auto player = NewPlayer();
    player->TickFrame(0);
    player->GetSaveWorker().SaveAll();
    const SaveJson file = FileJson();
    std::vector<std::string> groups;
    for (const auto& [name, value] : file.items()) groups.push_back(name);
    EXPECT_EQ(groups, (std::vector<std::string>{"player", "tick_3344", "entity_5", "tick_5", "entity_6"}));
}

// The second player must take its name, icon and install date from the file, and must not report
// the install again.
TEST_F(GamePlayerTest, FirstRunThenSecondRun) {
    auto first = NewPlayer();
    const std::string name = first->NamePlayer();
    ASSERT_EQ(name.size(), 9u);
    EXPECT_EQ(name.substr(0, 4), "User");
    first->TickFrame(0);
    EXPECT_EQ(first->CountEnterGame(), 1);
    EXPECT_TRUE(first->IsRunAsFirst());
    EXPECT_TRUE(first->IsInstall());
    EXPECT_EQ(first->InstallDate(), test::kStartUtc);
    EXPECT_EQ(generator.analytic.calls, (std::vector<std::string>{"install_date=2024-3-7"}));
    first->SetIdIcon(4);
    // Pausing writes the file, icon included, which the second run then reads.
    first->PauseState();

    // Three whole days and a second, so the day count is 3 without resting on the exact boundary.
    clock->now += 3 * 86400000LL + 1000;
    generator.analytic.calls.clear();
    auto second = NewPlayer();
    int playerInfo = 0;
    ConnectionSet connections;
    // Subscribed before the first tick, because that tick restores the player and raises the
    // event.
    connections.Add(second->onPlayerInfo.Subscribe([&] { ++playerInfo; }));
    second->TickFrame(0);
    EXPECT_EQ(second->CountEnterGame(), 2);
    EXPECT_FALSE(second->IsRunAsFirst());
    EXPECT_EQ(second->InstallDate(), test::kStartUtc);
    EXPECT_EQ(second->NamePlayer(), name);
    EXPECT_EQ(second->IDIcon(), 4);
    EXPECT_EQ(playerInfo, 1);
    EXPECT_TRUE(generator.analytic.calls.empty());
    EXPECT_EQ(second->DaysPlay(), 3);
}

TEST_F(GamePlayerTest, DaysSinceRegistrationIsAddedToEventsWithParameters) {
    auto player = NewPlayer();
    player->TickFrame(0);
    generator.analytic.calls.clear();
    // One millisecond short of a full day, so the count of whole days is still 0.
    clock->now += 86400000LL - 1;
    // The last argument asks for an immediate send, which shows up as "force" right after the
    // event.
    player->SendEvent("level_start", AnalyticParams{{"level", "3"}}, true);
    ASSERT_EQ(generator.analytic.params.size(), 1u);
    EXPECT_EQ(generator.analytic.params[0], (AnalyticParams{{"level", "3"}, {"days_since_reg", "0"}}));
    player->SendEvent("plain");
    EXPECT_EQ(generator.analytic.calls, (std::vector<std::string>{"level_start", "force", "plain"}));
    // The player adds this key itself, so a caller that already supplies it is refused.
    EXPECT_THROW(player->SendEvent("twice", AnalyticParams{{"days_since_reg", "1"}}), std::invalid_argument);
}

// The passed time is the wall clock less the saved t_pse, but 0 when nothing was saved or the
// result would be negative. It is known as soon as the player is built, and the processor already
// has it without a tick.
TEST_F(GamePlayerTest, StartPassedTimeIsZeroWithoutAClockSaveOrWithOneFromTheFuture) {
    struct Case {
        std::int64_t lastSave;  // t_pse in the menu save, 0 = none
        std::int64_t expected;
    };
    for (const Case& c :
         std::vector<Case>{{0, 0}, {test::kStartUtc + 5000, 0}, {test::kStartUtc - 5000, 5000}}) {
        // Restoring the group writes into the shared clock entity, so it must come before
        // NewPlayer reads it.
        SaveItemsGroup group(clockEntity);
        group.Restore(SaveJson::parse(R"([{"key":"m_time","value":"100"},{"key":"t_pse","value":")" +
                                      std::to_string(c.lastSave) + "\"}]"),
                      false);
        auto player = NewPlayer();
        EXPECT_EQ(player->StartPassedTime(), c.expected);
        EXPECT_EQ(player->GetOneEntity<TimedEntity>().processor->PassedRestoreTime(), c.expected);
    }
}

// Starts the entity's 60-second action at clock 0, ticks to 10 000 and saves as on a pause.
std::unique_ptr<GamePlayer> RunAndPause(const std::function<std::unique_ptr<GamePlayer>()>& make,
                                        MainGameEntity& clockEntity) {
    // The maker is passed in because NewPlayer is a protected member of the fixture, out of reach
    // for a free function.
    auto player = make();
    player->TickFrame(0);
    player->GetOneEntity<TimedEntity>().processor->RunAfterTime(60, 0);
    clockEntity.AddTime(10000);
    // The tick carries the 10 seconds to the processor before the pause saves, leaving 50 of the
    // 60 seconds.
    player->TickFrame(clockEntity.MainTime());
    player->PauseState();
    return player;
}

// 50 s were left at the pause and 20 s pass in the background, so 30 s remain at clock 30000 and
// the action ends at 60000. Taking the 20 s off twice would end it at 40000, and not at all at
// 80000.
TEST_F(GamePlayerTest, ResumedActionLosesThePausedTimeOnce) {
    auto player = RunAndPause([this] { return NewPlayer(); }, clockEntity);
    // 20 s in the background: the clock is credited first, then the player resumes.
    clockEntity.AddTime(20000);
    player->RestoreState(20000);
    TimedEntity& entity = player->GetOneEntity<TimedEntity>();
    player->TickFrame(59999);
    EXPECT_TRUE(entity.ends.empty());  // 30 s left at 30 000 on the clock
    player->TickFrame(60000);
    EXPECT_EQ(entity.ends.size(), 1u);
}

// A skipped resume neither reads the file nor credits time. The skip is used up by one call, and
// its 20000 ms are not carried over: the next resume reports just its own 1000.
TEST_F(GamePlayerTest, PassRestoreStateSkipsOneResume) {
    auto player = RunAndPause([this] { return NewPlayer(); }, clockEntity);
    TimedEntity& entity = player->GetOneEntity<TimedEntity>();
    entity.value = 5;  // not in the file
    player->PassRestoreState();
    player->RestoreState(20000);
    EXPECT_EQ(entity.value, 5);
    EXPECT_EQ(entity.processor->PassedRestoreTime(), 0);
    player->RestoreState(1000);
    EXPECT_EQ(entity.value, 0);  // the file was read
    EXPECT_EQ(entity.processor->PassedRestoreTime(), 1000);
}

// The first player is gone before the second is built, so what is left of the action can come only
// from the file.
TEST_F(GamePlayerTest, ColdStartActionLosesTheTimeTheGameWasClosed) {
    {
        auto player = RunAndPause([this] { return NewPlayer(); }, clockEntity);
    }
    clock->now += 20000;  // closed for 20 s; the clock is not advanced for a closed game
    // The menu save supplies the time of the pause; with the wall clock 20 s later the new player
    // finds 20000 ms passed. The remaining 30 s run from clock 10000 to 40000.
    SaveItemsGroup menu(clockEntity);
    menu.Restore(SaveJson::parse(R"([{"key":"m_time","value":"10000"},{"key":"t_pse","value":")" +
                                 std::to_string(test::kStartUtc) + "\"}]"),
                 false);
    auto player = NewPlayer();
    player->TickFrame(10000);
    TimedEntity& entity = player->GetOneEntity<TimedEntity>();
    player->TickFrame(39999);
    EXPECT_TRUE(entity.ends.empty());
    player->TickFrame(40000);  // 50 s were left at the pause, 20 s of them passed while closed
    EXPECT_EQ(entity.ends.size(), 1u);
}

// The saved copy count makes the next run create two copies, and each must read the group named by
// its own effective id, not the original's.
TEST_F(GamePlayerTest, CopiesAreRestoredOnceWithTheirOwnGroups) {
    {
        auto player = NewPlayer();
        player->TickFrame(0);
        player->GetOneEntity<TimedEntity>().SetCountCopy(2);
        player->GetSaveWorker().SaveAll();
    }
    // Hand the copies' groups to the file, as a run that had them would have written.
    SaveJson file = FileJson();
    // 5 ^ 111111 is 111106 and 5 ^ 222222 is 222219, the effective ids of copies 1 and 2. The
    // distinct values 11 and 22 show which group each copy has read.
    file["entity_" + std::to_string(5 ^ 111111)] = SaveJson::parse(
        R"([{"key":"cnt_cpy","value":"0"},{"key":"nm_cpy","value":"1"},{"key":"value","value":"11"}])");
    file["entity_" + std::to_string(5 ^ 222222)] = SaveJson::parse(
        R"([{"key":"cnt_cpy","value":"0"},{"key":"nm_cpy","value":"2"},{"key":"value","value":"22"}])");
    generator.disk->file = save_zip::Pack("pl.json", file.dump());

    auto player = NewPlayer();
    int copiesRestored = 0;
    ConnectionSet connections;
    connections.Add(player->onAllCopiesRestored.Subscribe([&] { ++copiesRestored; }));
    clockEntity.AddTime(500);
    player->TickFrame(clockEntity.MainTime());
    const auto entities = player->GetList<TimedEntity>();
    ASSERT_EQ(entities.size(), 3u);
    EXPECT_EQ(entities[1]->NumberCopy(), 1);
    EXPECT_EQ(entities[1]->value, 11);
    EXPECT_EQ(entities[2]->NumberCopy(), 2);
    EXPECT_EQ(entities[2]->value, 22);
    EXPECT_EQ(entities[0]->copiesComplete, 1);
    EXPECT_EQ(entities[2]->ticks, 1);  // ticked with the clock before its restore
    EXPECT_EQ(entities[2]->processor->CurrentTimePassed(), 500u);
    EXPECT_EQ(copiesRestored, 1);
    // A later resume must not make the copies again or repeat the event, or every return to the
    // game would add two more entities.
    player->RestoreState(0);
    EXPECT_EQ(player->GetList<TimedEntity>().size(), 3u);  // once per process
    EXPECT_EQ(copiesRestored, 1);
}

TEST_F(GamePlayerTest, TickOrderAndCompletionEvent) {
    std::vector<std::string> order;
    auto player = NewPlayer();
    // Declared last, so it is destroyed before the player and the vector that its handlers write
    // to.
    ConnectionSet connections;
    connections.Add(player->onCompleteAllTick.Subscribe([&] { order.push_back("complete"); }));
    connections.Add(player->GetSaveWorker().onAllRestore.Subscribe([&] { order.push_back("restore"); }));
    player->TickFrame(0);
    EXPECT_EQ(order, (std::vector<std::string>{"complete"}));  // no file, no restore
    EXPECT_EQ(player->GetOneEntity<TimedEntity>().ticks, 1);
}

}  // namespace
}  // namespace tt
