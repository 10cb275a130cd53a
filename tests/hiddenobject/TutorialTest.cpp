// Tutorial graphs run by the controller over the real player and its save: every node type in one
// run, progress analytics, start conditions and dependencies between tutorials, a run cut off by
// closing the game, the loader's refusals, the tutorial layer, the tint's holes, and the zoom
// scale of world visuals.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>

#include "ModelTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/data/DataError.h"
#include "gamecore/model/bonus/BonusEntity.h"
#include "gamecore/model/tutorial/TutorialEntity.h"
#include "gamecore/tutorial/FormatSay.h"
#include "gamecore/tutorial/GameTutorialGraphData.h"
#include "gamecore/tutorial/ITutorialCondition.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/tutorial/TutorialGraphLoader.h"
#include "gamecore/tutorial/TutorialVisuals.h"
#include "gamecore/ui/TintScreen.h"
#include "hiddenobject/model/enums/BonusType.h"
#include "hiddenobject/tutorial/HiddenTutorial.h"

namespace tt::test {
namespace {

// A start condition the test switches.
class SwitchCondition final : public ITutorialCondition {
public:
    // Keeps a reference to the fixture's flag, so a test that flips holds or otherHolds changes
    // the answer of the next check without a new condition.
    SwitchCondition(EnumID kind, bool& holds) : kind_(kind), holds_(holds) {}
    EnumID GetTypeTutorial() const override { return kind_; }
    bool DoCondition(TutorialController&) override { return holds_; }

private:
    EnumID kind_;
    bool& holds_;
};

// Begin registers a condition for these two kinds alone. Other kinds in the tests, such as 77,
// have none.
constexpr EnumID kKind{3};
constexpr EnumID kOtherKind{5};

// Builds one JSON node as text. The values go in unescaped, so they must hold no quotes or
// backslashes.
std::string Select(const std::string& guid, const std::string& object, const std::string& output) {
    return R"({"guid": ")" + guid + R"(", "type": "Steps/Select object", "objectName": ")" + object +
           R"(", "output": ")" + output + R"("})";
}
// nodes is the inside of the JSON array, with the commas between nodes written by the caller. The
// analytic id follows from the id, 9001 giving "t9001", which Progress reports. A depend of 0
// passes the loader although no graph has that id, while another id without a graph is refused.
std::string Graph(int id, EnumID kind, const std::string& nodes, int depend = 0) {
    return R"({"id": )" + std::to_string(id) + R"(, "analyticId": "t)" + std::to_string(id) +
           R"(", "typeCondition": {"value": )" + std::to_string(kind.value) +
           R"(}, "dependCompleteTutorial": )" + std::to_string(depend) + R"(, "nodes": [)" + nodes + "]}";
}
// Leads to a node with guid "a", so a graph that uses it must name its first step "a". A graph
// that begins elsewhere writes its own start node.
const std::string kStart = R"({"guid": "start", "type": "Start point", "output": "a"})";
const std::string kEnd = R"({"guid": "end", "type": "End point"})";

class TutorialTest : public ModelTest {
protected:
    void SetUp() override {
        SceneManager::Reset();
        MainThreadDispatcher::Clear();
        Time::Reset();
        // A fixed 16 ms a frame makes the waits and fades below a matter of counting frames.
        Time::SetFixedStep(16);
        // The loader knows a node type by its registration, so this has to come before any graph
        // is loaded.
        RegisterHiddenTutorialNodes();
    }
    void TearDown() override { SceneManager::Reset(); }

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        std::filesystem::path file = folder / (name + ".json");
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before a loader opens the file.
        std::ofstream(file) << text;
        return file;
    }
    // The graphs become the data's tutorials, each with its entity in the player.
    void Use(const std::vector<std::string>& graphs) {
        std::vector<std::filesystem::path> files;
        for (const std::string& graph : graphs)
            files.push_back(Write(fmt::format("g{}", files.size()), graph));
        data.tutorials = LoadTutorialGraphs(files);
        Begin();
    }
    // Starts the game side afresh: with no argument on a new run, otherwise on the one given, such
    // as a restarted save. The scene is rebuilt and controller and tintScreen are pointed at new
    // objects, so anything a test looked up before must be looked up again.
    void Begin(std::unique_ptr<ModelRun> next = nullptr) {
        SceneManager::Reset();
        run = next ? std::move(next) : Start();
        // Each target has a child so that tests can tell a layer change of the object alone from
        // one that takes its children along.
        for (const char* name : {"A", "B", "C"}) {
            GameObject* object = GameObject::Create(name);
            GameObject::Create(std::string(name) + "-child", object);
        }
        GameObject* tint = GameObject::Create("Tint");
        tint->UseTransform<RectTransform>();
        GameObject* image = GameObject::Create("Image", tint);
        image->UseTransform<RectTransform>();
        tintScreen = &tint->AddComponent<TintScreen>();
        tintScreen->tintImage = image;
        GameObject* visuals = GameObject::Create("Visuals");
        controller = &GameObject::Create("Tutorial")->AddComponent<TutorialController>();
        controller->tutorUIVisual = &visuals->GetTransform();
        // The controller gets plain pointers to the player and the data, which the run and the
        // fixture own. Begin therefore sets run first.
        controller->Construct(run->player.get(), &data, nullptr);
        controller->AddCondition(std::make_unique<SwitchCondition>(kKind, holds));
        controller->AddCondition(std::make_unique<SwitchCondition>(kOtherKind, otherHolds));
        controller->UnlockInput();
        Frame();
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) World::RunFrame(16);
    }
    // Looks the entity up in the current run on every call, so it stays right after a restart. The
    // id must belong to a loaded graph, as the result is dereferenced unchecked.
    TutorialEntity& EntityOf(int id) { return *run->player->GetGameEntityById<TutorialEntity>(id); }
    // Taps the object the running select step waits for.
    void TapTarget(const std::string& name) {
        // A failed ASSERT here leaves only this helper, not the test that called it, so later
        // failures in the same test may just follow from this one.
        GameObject* object = SceneManager::ActiveScene().Find(name);
        ASSERT_NE(object, nullptr);
        // The click helper is the sign that a select step is waiting on this object, so a tap on
        // the wrong target fails with a clear message and not silently.
        auto* click = object->GetComponent<HelperTutorialClick>();
        ASSERT_NE(click, nullptr) << name << " is not waited for";
        click->ForceClick();
        // Gives the controller frames to act on the tap, so callers can check the next step right
        // away.
        Frame(2);
    }
    // Each event becomes "number:step", for example "t9001:1". Events of all tutorials in the run
    // are listed together, in the order they were sent.
    std::vector<std::string> Progress() {
        std::vector<std::string> steps;
        for (const SentEvent& e : run->analytics.Named("tutorial_progress"))
            steps.push_back(e.Param("number") + ":" + e.Param("number_step"));
        return steps;
    }

    // By default a kKind tutorial may start at once, while one of kOtherKind waits until the test
    // switches otherHolds on.
    bool holds = true, otherHolds = false;
    std::unique_ptr<ModelRun> run;
    TutorialController* controller = nullptr;
    TintScreen* tintScreen = nullptr;
};

TEST_F(TutorialTest, ARunWalksEveryNodeTypeAndCompletesItsEntity) {
    // The run goes a, wait, lift, clear, bonus, b, end. A select step stands at both ends, so the
    // automatic steps between them can be seen to hand over to one that waits for the player.
    Use({Graph(9001, kKind,
               kStart + "," + Select("a", "A", "wait") +
                   R"(, {"guid": "wait", "type": "Steps/Wait time", "time": 0.5, "output": "lift"},
                      {"guid": "lift", "type": "Steps/Move to tint", "objectsName": ["B"], "cellsName": ["C"],
                       "output": "clear"},
                      {"guid": "clear", "type": "Steps/Clear tint", "output": "bonus"},
                      {"guid": "bonus", "type": "Steps/Add bonus", "bonusType": {"value": 1}, "output": "b"},)" +
                   Select("b", "B", "end") + "," + kEnd)});
    // Declared before the connections, so it is destroyed after them and the subscribed lambda has
    // a valid vector for as long as it is connected.
    std::vector<EnumID> completed;
    ConnectionSet connections;
    connections.Add(
        controller->onCompleteTutorial.Subscribe([&](EnumID kind) { completed.push_back(kind); }));
    ASSERT_TRUE(controller->CheckStartTutor(kKind));
    EXPECT_TRUE(controller->IsTutorialProcess);
    EXPECT_TRUE(EntityOf(9001).ProcessWork());

    // Select object: the target is on the tutorial layer with its children, input is held.
    GameObject* a = SceneManager::ActiveScene().Find("A");
    EXPECT_EQ(a->Layer(), controller->BlockLayer());
    EXPECT_EQ(a->Child(0)->Layer(), controller->BlockLayer());
    EXPECT_TRUE(controller->IsInputBlocked());
    EXPECT_FALSE(controller->IsTouchable(*SceneManager::ActiveScene().Find("B")));
    // Ten frames, 160 ms, without a tap must leave the step where it is.
    Frame(10);
    EXPECT_EQ(controller->CurrentTutorialData()->Step(), "a") << "it waits for the tap";
    TapTarget("A");
    EXPECT_EQ(a->Layer(), 0) << "back on its own layer";

    // Wait time: input held for its half second.
    EXPECT_EQ(controller->CurrentTutorialData()->Step(), "wait");
    EXPECT_TRUE(controller->IsInputBlocked());
    // 35 frames of 16 ms make 560 ms, past the 500 ms wait. They stop soon enough after it that C,
    // named by the lift step, is still on the tutorial layer. More frames here would let the clear
    // step run and fail the next check.
    Frame(35);
    // Move to tint, clear tint, add bonus: one frame each.
    EXPECT_EQ(SceneManager::ActiveScene().Find("C")->Layer(), controller->BlockLayer());
    Frame(4);
    EXPECT_FALSE(tintScreen->IsShown());
    // The graph gives the bonus type as the number 1, and the lookup by name must find the same
    // bonus. The state belongs to the current run, so it is read before the restart below.
    const BonusState* magnet =
        run->Entity<BonusEntity>().GetBonusStateByType(EnumID::Parse(BonusType::Magneto));
    EXPECT_TRUE(magnet->isUnlock);
    EXPECT_EQ(magnet->tempCount, 1);

    EXPECT_EQ(controller->CurrentTutorialData()->Step(), "b");
    TapTarget("B");
    Frame(2);
    EXPECT_FALSE(controller->IsTutorialProcess);
    EXPECT_FALSE(controller->IsInputBlocked());
    EXPECT_TRUE(EntityOf(9001).IsComplete());
    EXPECT_FALSE(EntityOf(9001).ProcessWork());
    EXPECT_EQ(completed, std::vector<EnumID>{kKind});
    // Only the move on to a further select-object step is reported.
    EXPECT_EQ(Progress(), std::vector<std::string>{"t9001:1"});
    // Complete: never again, and it survives a restart.
    EXPECT_FALSE(controller->CheckStartTutor(kKind));
    // Replaces both the run and the scene, so a and magnet from above must not be used after this
    // line.
    Begin(Restart(std::move(run)));
    EXPECT_TRUE(EntityOf(9001).IsComplete());
    EXPECT_FALSE(controller->CheckStartTutor(kKind));
}

TEST_F(TutorialTest, SelectStepsAreCountedAndAStepWithoutItsObjectIsPassedOver) {
    // The first graph has three select steps in a row. The second begins with one whose object is
    // not in the scene.
    Use({Graph(9001, kKind,
               kStart + "," + Select("a", "A", "b") + "," + Select("b", "B", "c") + "," +
                   Select("c", "C", "end") + "," + kEnd),
         Graph(9002, kOtherKind,
               R"({"guid": "start", "type": "Start point", "output": "x"},)" + Select("x", "Nowhere", "a") +
                   "," + Select("a", "A", "end") + "," + kEnd)});
    ASSERT_TRUE(controller->CheckStartTutor(kKind));
    for (const char* name : {"A", "B", "C"}) TapTarget(name);
    // Three select steps give two reports, because arriving at the first is not reported: moving
    // on to b sends 1 and to c sends 2.
    EXPECT_EQ(Progress(), (std::vector<std::string>{"t9001:1", "t9001:2"}));

    otherHolds = true;
    ASSERT_TRUE(controller->CheckStartTutor(kOtherKind));
    // No frame has run since the start, so the step without an object was passed over inside
    // CheckStartTutor itself.
    EXPECT_EQ(controller->CurrentTutorialData()->Step(), "a") << "the missing object's step is passed over";
    // Step x still counts as the first select step, so arriving at a is reported as 1. The two
    // events of tutorial 9001 are still in the list, hence the look at the last one.
    EXPECT_EQ(Progress().back(), "t9002:1");
    TapTarget("A");
    EXPECT_TRUE(EntityOf(9002).IsComplete());
}

TEST_F(TutorialTest, ConditionsCompletionAndDependenciesDecideWhatStarts) {
    // Kind 77 has a graph but no registered condition, and kind 42 has neither, so the two
    // refusals below come from different gaps.
    Use({Graph(9001, kKind, kStart + "," + Select("a", "A", "end") + "," + kEnd),
         Graph(9002, kOtherKind, kStart + "," + Select("a", "A", "end") + "," + kEnd, 9001),
         Graph(9003, EnumID(77), kStart + "," + Select("a", "A", "end") + "," + kEnd)});
    // The condition holds at this point, so present mode alone must be what stops the start.
    run->player->SetPresentMode(true);
    EXPECT_FALSE(controller->CheckStartTutor(kKind)) << "present mode";
    run->player->SetPresentMode(false);
    // Present mode is off again, which leaves the condition as the one thing in the way.
    holds = false;
    EXPECT_FALSE(controller->CheckStartTutor(kKind)) << "its condition does not hold";
    EXPECT_FALSE(controller->CheckStartTutor(EnumID(77))) << "a kind without a condition";
    EXPECT_FALSE(controller->CheckStartTutor(EnumID(42))) << "a kind without a graph";
    holds = true;
    ASSERT_TRUE(controller->CheckStartTutor(kKind));
    // A second checker asking for the same kind (or another) while it runs starts nothing.
    otherHolds = true;
    // Both conditions hold now, so these refusals come from the tutorial that is already running.
    EXPECT_FALSE(controller->CheckStartTutor(kKind));
    EXPECT_FALSE(controller->CheckStartTutor(kOtherKind));
    TapTarget("A");
    // 9002 depends on 9001, which is now complete.
    EXPECT_FALSE(controller->CheckStartTutor(kOtherKind));
    EXPECT_FALSE(EntityOf(9002).IsComplete());
}

TEST_F(TutorialTest, ATutorialCutOffByClosingTheGameStartsAgainFromItsFirstStep) {
    Use({Graph(9001, kKind,
               kStart + "," + Select("a", "A", "b") + "," + Select("b", "B", "end") + "," + kEnd)});
    ASSERT_TRUE(controller->CheckStartTutor(kKind));
    // The run must get beyond its first step before the game closes. Otherwise starting again at
    // "a" could not be told from carrying on where it stopped.
    TapTarget("A");
    EXPECT_EQ(controller->CurrentTutorialData()->Step(), "b");
    // The game closes mid-way: the in-progress flag is saved.
    Begin(Restart(std::move(run)));
    EXPECT_TRUE(EntityOf(9001).ProcessWork());
    // Switched off to show that the saved in-progress flag is enough by itself. In a tutorial that
    // was not cut off, a false condition prevents the start.
    holds = false;
    ASSERT_TRUE(controller->CheckStartTutor(kKind)) << "a cut-off run needs no condition";
    EXPECT_EQ(controller->CurrentTutorialData()->Step(), "a");
}

TEST_F(TutorialTest, AnEndPointThatDoesNotCompleteLeavesTheTutorialStartable) {
    // The shared kEnd leaves isComplete out and its tutorials end complete. This end point sets it
    // to false, so the run ends with neither the complete nor the in-progress flag, and the same
    // kind can start again at once.
    Use({Graph(9001, kKind,
               kStart + "," + Select("a", "A", "end") +
                   R"(, {"guid": "end", "type": "End point", "isComplete": false})")});
    ASSERT_TRUE(controller->CheckStartTutor(kKind));
    TapTarget("A");
    EXPECT_FALSE(controller->IsTutorialProcess);
    EXPECT_FALSE(EntityOf(9001).IsComplete());
    EXPECT_FALSE(EntityOf(9001).ProcessWork());
    EXPECT_TRUE(controller->CheckStartTutor(kKind));
}

TEST_F(TutorialTest, LayersComeBackAsTheyWereAndAChildAddedMeanwhileKeepsItsOwn) {
    Use({});
    GameObject* a = SceneManager::ActiveScene().Find("A");
    // A layer other than the default 0, so that putting back the old layer can be told from simply
    // resetting to 0.
    a->SetLayer(2);
    // With true the object moves alone. With false, further down, its children go along.
    controller->MoveToTutorialLayer(*a, true);
    EXPECT_EQ(a->Layer(), controller->BlockLayer());
    EXPECT_EQ(a->Child(0)->Layer(), 0) << "only the object itself";
    controller->ReturnToLastLayer(a);
    EXPECT_EQ(a->Layer(), 2);

    controller->MoveToTutorialLayer(*a, false);
    EXPECT_EQ(a->Child(0)->Layer(), controller->BlockLayer());
    // Added after the move, so the controller has no earlier layer noted for it. Coming back must
    // restore the objects that were moved and leave this one on 7, not sweep over all present
    // children.
    GameObject* added = GameObject::Create("later", a);
    added->SetLayer(7);
    controller->ReturnToLastLayer(a);
    EXPECT_EQ(a->Layer(), 2);
    EXPECT_EQ(a->Child(0)->Layer(), 0);
    EXPECT_EQ(added->Layer(), 7);
}

TEST_F(TutorialTest, WorldVisualsKeepTheirSizeOnScreenWhileTheCameraZooms) {
    Use({});
    auto& camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera.SetOrthographicSize(8);
    // A second controller without Construct: following the camera's zoom needs neither a player
    // nor data.
    auto& zoomed = GameObject::Create("Tutorial2")->AddComponent<TutorialController>();
    zoomed.tutorVisual = &GameObject::Create("TutorVisual")->GetTransform();
    // Lets the controller see the camera at size 8 first, as that is the size the scale is
    // measured against. After the zoom to 4 the scale is 4 / 8 = 0.5, so the visual takes up the
    // same part of the screen.
    Frame(2);
    camera.SetOrthographicSize(4);
    Frame();
    EXPECT_FLOAT_EQ(zoomed.tutorVisual->LocalScale().x, 0.5f);
    zoomed.CompleteTutor(kKind);
    // Ending a tutorial puts the scale back to 1, though the camera is still at size 4.
    EXPECT_FLOAT_EQ(zoomed.tutorVisual->LocalScale().x, 1.0f);
}

struct BrokenGraph {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters and digits.
    const char* name;
    std::string text;
    // Pieces that must all occur in the message. They are matched separately, so the wording
    // between them may change.
    std::vector<std::string> expected;
};

// Built on TutorialTest for its temporary folder, its Write and the node types registered in
// SetUp. Without those, every node would be refused as unknown and the other refusals would not be
// reached.
class TutorialLoaderTest : public TutorialTest, public ::testing::WithParamInterface<BrokenGraph> {};

TEST_P(TutorialLoaderTest, ABrokenGraphIsRefusedNamingTheFileAndTheNode) {
    const std::filesystem::path file = Write("broken", GetParam().text);
    try {
        LoadTutorialGraphs({file});
        // Records a failure and returns from the test without throwing, so the catch below does
        // not take it for a refusal.
        FAIL() << "loaded";
    } catch (const DataError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        for (const std::string& part : GetParam().expected)
            EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

// Each graph has a single mistake, so the message can be tied to one check. A faulty field is
// reported at its own node, but a path that ends nowhere (a with an empty output) or runs in a
// circle (a to b to a) is reported at "start", where the path begins. A dependency on 4242 fails
// because the list holds just graph 1.
INSTANTIATE_TEST_SUITE_P(
    Graphs, TutorialLoaderTest,
    ::testing::Values(
        BrokenGraph{
            "UnknownType",
            Graph(1, kKind, kStart + R"(, {"guid": "a", "type": "Steps/Dance", "output": "end"},)" + kEnd),
            {"node \"a\"", "unknown node type \"Steps/Dance\""}},
        BrokenGraph{"OutputNamesNoNode",
                    Graph(1, kKind, kStart + "," + Select("a", "A", "gone") + "," + kEnd),
                    {"node \"a\"", "output \"gone\" names no node"}},
        BrokenGraph{"DeadEnd",
                    Graph(1, kKind, kStart + "," + Select("a", "A", "") + "," + kEnd),
                    {"node \"start\"", "never reach an End point"}},
        BrokenGraph{
            "Loop",
            Graph(1, kKind, kStart + "," + Select("a", "A", "b") + "," + Select("b", "B", "a") + "," + kEnd),
            {"node \"start\"", "circle"}},
        BrokenGraph{"MissingObjectName",
                    Graph(1, kKind, kStart + "," + Select("a", "", "end") + "," + kEnd),
                    {"node \"a\"", "missing object name"}},
        BrokenGraph{
            "UnknownField",
            Graph(1, kKind,
                  kStart + R"(, {"guid": "a", "type": "Steps/Wait time", "tme": 1, "output": "end"},)" +
                      kEnd),
            {"node \"a\"", "tme", "unknown field"}},
        BrokenGraph{
            "NoStart", Graph(1, kKind, Select("a", "A", "end") + "," + kEnd), {"no \"Start point\" node"}},
        BrokenGraph{
            "GuidTwice",
            Graph(1, kKind,
                  kStart + "," + Select("a", "A", "end") + "," + Select("a", "B", "end") + "," + kEnd),
            {"node \"a\"", "GUID used twice"}},
        BrokenGraph{"DependsOnNothing",
                    Graph(1, kKind, kStart + "," + Select("a", "A", "end") + "," + kEnd, 4242),
                    {"dependCompleteTutorial", "4242"}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(TutorialTest, TheGamesDataRefusesABrokenGraphNamingItsFileAndNode) {
    const std::filesystem::path dir = folder / "data";
    std::filesystem::copy(MainData::PackagedDataDir(), dir);
    // The mistake is the bare 1 for bonusType. The complete run further up writes it as {"value":
    // 1}.
    const std::filesystem::path broken = Write(
        "broken_magnet",
        Graph(9100, kKind,
              kStart + R"(, {"guid": "a", "type": "Steps/Add bonus", "bonusType": 1, "output": "end"},)" +
                  kEnd));
    // Overwrites main.json in the copy, so the packaged data is not touched. The broken graph is
    // listed by its own path beside one of the game's tutorials.
    std::ofstream(dir / "main.json")
        << R"({"nameAsembly": "hiddenobject", "tutorials": ["tutorials/first_level.json", ")"
        << broken.string() << R"("]})";
    MainData game;
    try {
        game.Load(dir);
        FAIL() << "loaded";
    } catch (const DataError& e) {
        const std::string message = e.what();
        // The path and the node are searched as one string, so the message must name them next to
        // each other in this form, not just somewhere in the text.
        EXPECT_NE(message.find(broken.string() + ": node \"a\""), std::string::npos) << message;
        EXPECT_NE(message.find("bonusType"), std::string::npos) << message;
    }
}

TEST(TintCells, TheTintCoversEverythingButItsHoles) {
    const Rect whole{0, 0, 100, 200};
    const std::vector<Rect> holes{{10, 10, 20, 20}, {50, 150, 80, 80}};
    float area = 0;
    for (const Rect& cell : TintImage::CellsOutside(whole, holes)) {
        // Adding up the areas also catches cells that lie over one another: the sum would then be
        // too large even though no cell touches a hole.
        area += cell.w * cell.h;
        for (const Rect& hole : holes) EXPECT_FALSE(cell.Overlaps(hole));
    }
    // The second hole reaches out of the rectangle: only its part inside counts.
    EXPECT_FLOAT_EQ(area, 100 * 200 - 20 * 20 - 50 * 50);
}

TEST(FormatSay, NoFormatterWhenNoneIsNamedOrOnlyTheInterface) {
    const struct {
        // The interface's name counts as no formatter with or without its namespace, while a
        // concrete class name such as "CoinsSay" does not.
        const char* className;
        bool empty;
    } cases[] = {{"", true}, {"IFormatingSay", true}, {"tt::IFormatingSay", true}, {"CoinsSay", false}};
    for (const auto& c : cases) EXPECT_EQ((FormatSayData{c.className, 0}.IsEmpty()), c.empty) << c.className;
}

TEST_F(TutorialTest, TheMergeArrowShowsItsIconAndTheGuideMakesRoomForOne) {
    GameObject* arrowObject = GameObject::Create("Arrow");
    arrowObject->UseTransform<RectTransform>();
    // Inactive until mergeIcon is set, so the component has its icon when it first becomes active
    // and can hide it.
    arrowObject->SetActive(false);
    GameObject* iconObject = GameObject::Create("Icon", arrowObject);
    iconObject->UseTransform<RectTransform>();
    auto& merge = arrowObject->AddComponent<TutorialArrowMerge>();
    merge.mergeIcon = &iconObject->AddComponent<Image>();
    arrowObject->SetActive(true);
    EXPECT_FALSE(iconObject->ActiveSelf()) << "hidden until set";
    // A default Sprite is enough: it is the call that shows the icon, not what the picture holds.
    merge.SetMergeIcon(Sprite());
    EXPECT_TRUE(iconObject->ActiveSelf());

    GameObject* guide = GameObject::Create("Guide");
    guide->UseTransform<RectTransform>();
    GameObject* label = GameObject::Create("Text", guide);
    label->UseTransform<RectTransform>();
    auto& chibik = guide->AddComponent<Chibik>();
    chibik.textSay = &label->AddComponent<Text>();
    chibik.Say("Hello");
    EXPECT_EQ(chibik.textSay->color.a, 0) << "the text fades in";
    // 30 frames of 16 ms are 480 ms, by which time the fade must have ended at full alpha.
    Frame(30);
    EXPECT_EQ(chibik.textSay->color.a, 255);
    // Taken after the fade and just before the icon is set, so the difference of 60 comes from
    // SetIconState alone. The text moves up by that much to leave room for the icon.
    const Vec2 before = chibik.textSay->GetRectTransform().AnchoredPosition();
    chibik.SetIconState(Sprite());
    EXPECT_FLOAT_EQ(chibik.textSay->GetRectTransform().AnchoredPosition().y, before.y + 60);
}

}  // namespace
}  // namespace tt::test
