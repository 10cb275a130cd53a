// The screen stack: requests, waits by flag, hiding and re-showing, closing, close callbacks,
// popups chained through them, and pages stepping back on close.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BuiltinAssetKinds.h"
#include "engine/core/Container.h"
#include "engine/core/SceneManager.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/BlurImage.h"
#include "engine/ui/Text.h"
#include "gamecore/data/loader/LoadScene.h"
#include "gamecore/screensystem/EntityResources.h"
#include "gamecore/screensystem/MenuScreen.h"
#include "gamecore/screensystem/ScreenComponents.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/screensystem/ScreensFactory.h"
#include "gamecore/screensystem/pages/ScreenPage.h"
#include "gamecore/timings/TimeUtil.h"
#include "gamecore/tutorial/TutorialController.h"
#include "tests/engine/EngineFixture.h"

namespace tt {
namespace {
namespace fs = std::filesystem;

// Writes what happens to it into a journal shared by the test.
class JournalScreen : public BaseScreen {
public:
    // Static because the screens are built from templates, which leaves the test no moment to give
    // each one a pointer before its first call. While it is null, nothing is recorded.
    static std::vector<std::string>* journal;
    void InitScreen() override { Note("InitScreen"); }
    void InitParam(const std::shared_ptr<IScreenParam>& param) override {
        Note(param ? "InitParam(set)" : "InitParam");
    }
    void OnPause() override { Note("OnPause"); }
    void OnResume() override { Note("OnResume"); }
    void OnBeforeClose() override { Note("OnBeforeClose"); }
    void OnClose() override { Note("OnClose"); }

private:
    void Note(const std::string& what) {
        // Entries read like "107.OnPause", so one list shows how the calls of several screens
        // interleave.
        if (journal) journal->push_back(screenIdentificator.ToString() + "." + what);
    }
};
std::vector<std::string>* JournalScreen::journal = nullptr;

// Carries nothing: the journal notes only whether a parameter arrived.
struct Param : IScreenParam {};

// Builds a complete screen system for each test: a folder of template files, an asset database
// over it, a container with the bindings, and an active root with its tutorial and busy overlay. A
// test writes templates with Screen, requests them with Show and runs frames.
class ScreenStackTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterScreenComponents(ComponentRegistry::Global());
        ComponentRegistry::Global().Register<JournalScreen, BaseScreen>("JournalScreen");
        // Turns 107 into "s107", the same name Screen gives to the file it writes.
        EntityResources::SetTemplateNamer([](EnumID id) { return std::string("s").append(id.ToString()); });
        JournalScreen::journal = &journal;
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders. A parameterised test has a slash in its name, which makes this a nested
        // path; create_directories makes the levels in between.
        folder =
            fs::temp_directory_path() / ("tt-screens-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "templates/screens");
        assets = std::make_unique<AssetDatabase>(std::vector<fs::path>{folder});
        RegisterBuiltinAssetKinds(*assets);

        container.BindInstance<AssetDatabase>(*assets);
        container.BindInstance<BaseScreen::Factory>(factory);

        GameObject* rootObject = GameObject::Create("Canvas");
        // Inactive until everything is bound and injected, so no component of the tree starts
        // without its dependencies.
        rootObject->SetActive(false);
        tutorial = &GameObject::Create("Tutorial", rootObject)->AddComponent<TutorialController>();
        root = &rootObject->AddComponent<ScreenRoot>();
        rootObject->AddComponent<EntityResources>();
        loading = GameObject::Create("Loading", rootObject);
        loading->SetActive(false);
        root->loading = loading;
        container.BindInstance<ScreenRoot>(*root);
        container.BindInstance<TutorialController>(*tutorial);
        // Runs after the bindings, since it resolves them, and covers the tutorial too because
        // that is a child of the root object.
        container.InjectObjectTree(*rootObject);
        rootObject->SetActive(true);
    }
    void TearDown() override {
        // Goes first: screens destroyed by the base teardown could otherwise still write into the
        // journal. The assets and the folder go last, once no object is left that uses them.
        JournalScreen::journal = nullptr;
        EntityResources::SetTemplateNamer(nullptr);
        EngineFixture::TearDown();
        assets.reset();
        fs::remove_all(folder);
    }

    // A screen template with these flags (and whatever else `extra` adds to the component).
    void Screen(int id, const std::string& flags = "", const std::string& children = "") {
        std::ofstream(folder / ("templates/screens/s" + std::to_string(id) + ".json"))
            << R"({"name": "Screen)" << id
            << R"(", "components": [{"type": "JournalScreen", "screenIdentificator": )" << id
            << (flags.empty() ? "" : ", ") << flags << "}]" << (children.empty() ? "" : ", \"children\": [")
            << children << (children.empty() ? "" : "]") << "}";
    }
    void Show(int id, ScreenCloseCallback onClose = nullptr, std::shared_ptr<IScreenParam> param = nullptr) {
        ScreenHelper::ShowScreen(EnumID(id), std::move(param), std::move(onClose));
    }
    // Gives 0 while no screen is open.
    int Top() const { return root->TopShowScreen().value; }
    bool Visible(int id) const {
        // False both for a hidden screen and for one that is not open at all, so a test that needs
        // the difference must also check FindScreen or the count.
        BaseScreen* s = root->FindScreen(EnumID(id));
        return s && s->GetGameObject().ActiveSelf();
    }
    bool Logged(const std::string& what) const {
        return std::find(journal.begin(), journal.end(), what) != journal.end();
    }

    fs::path folder;
    std::unique_ptr<AssetDatabase> assets;
    Container container;
    // Declared after the container it is built on, so that it is constructed later and destroyed
    // earlier.
    ScreensFactory factory{container};
    ScreenRoot* root = nullptr;
    TutorialController* tutorial = nullptr;
    GameObject* loading = nullptr;
    std::vector<std::string> journal;
};

TEST_F(ScreenStackTest, ShowsPushesAndClosesFromTheTop) {
    Screen(107);
    Screen(117);
    std::vector<std::string> events;
    ConnectionSet connections;
    connections.Add(
        root->onShowScreen.Subscribe([&](EnumID id) { events.push_back("show " + id.ToString()); }));
    connections.Add(
        root->onCloseScreen.Subscribe([&](EnumID id) { events.push_back("close " + id.ToString()); }));
    connections.Add(root->onAllClosed.Subscribe([&] { events.push_back("all closed"); }));

    EXPECT_EQ(Top(), 0);
    Show(107);
    Show(117);
    EXPECT_EQ(Top(), 117);
    EXPECT_EQ(root->CountScreens(), 2);
    // The event order below shows "all closed" firing only after the last screen's own close
    // event, not after each close.
    root->CloseLast(true);
    EXPECT_EQ(Top(), 107);
    root->CloseLast(true);
    EXPECT_EQ(Top(), 0);
    root->CloseLast(true);  // nothing left: nothing happens
    EXPECT_EQ((std::vector<std::string>{"show 107", "show 117", "close 117", "close 107", "all closed"}),
              events);
}

TEST_F(ScreenStackTest, ScreenCallsComeInTheirOrder) {
    Screen(107);
    Screen(120, R"("isHideOverScreen": true)");
    Show(107, nullptr, std::make_shared<Param>());
    // The parameter is delivered inside the show request itself, before any frame, while
    // InitScreen waits for the screen's first frame.
    EXPECT_EQ((std::vector<std::string>{"107.InitParam(set)"}), journal);
    Frame();
    EXPECT_TRUE(Logged("107.InitScreen"));
    journal.clear();

    Show(120);
    EXPECT_FALSE(Visible(107));
    Frame();
    root->CloseLast(true);
    Frame();
    EXPECT_TRUE(Visible(107));
    // The covered screen is paused before the new one is initialised, and it is resumed before the
    // closing one hears about its own close. A screen that hands something over in OnClose
    // therefore finds the one below already running.
    EXPECT_EQ((std::vector<std::string>{"120.InitParam", "107.OnPause", "120.InitScreen", "107.OnResume",
                                        "120.OnBeforeClose", "120.OnClose"}),
              journal);
}

TEST_F(ScreenStackTest, HidingBeforeTheScreenStartedReportsNoPause) {
    Screen(107);
    Screen(120, R"("isHideOverScreen": true)");
    Show(107);
    Show(120);  // same frame: 107 has not started
    root->CloseLast(true);
    // 107 was hidden and shown again without having started, so it hears of neither step; it must
    // not get a resume without a pause.
    EXPECT_FALSE(Logged("107.OnPause"));
    EXPECT_FALSE(Logged("107.OnResume"));
    EXPECT_TRUE(Visible(107));
}

TEST_F(ScreenStackTest, MissingTemplateIsLoggedAndChangesNothing) {
    ErrorCapture errors;
    Screen(107);
    Show(107);
    Show(127);
    EXPECT_EQ(Top(), 107);
    EXPECT_EQ(root->CountScreens(), 1);
    // A failed request must not leave the root in its loading state.
    EXPECT_FALSE(root->IsLoadingScreen());
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("Screen with identificator \"127\" not find"), std::string::npos)
        << errors.lines[0];
}

TEST_F(ScreenStackTest, LockedRootIgnoresRequestsAndNoRootDropsThem) {
    Screen(107);
    // Requests made under the lock are dropped, not kept for later frames.
    root->IsLockShowingScreens = true;
    Show(107);
    Frame();
    EXPECT_EQ(root->CountScreens(), 0);
    root->IsLockShowingScreens = false;
    GameObject::Destroy(&root->GetGameObject());
    Frame();
    // The current root is cleared along with its object, which is what lets the last request
    // notice that there is nobody to serve it.
    EXPECT_EQ(ScreenRoot::Current(), nullptr);
    Show(107);  // dropped without a root
}

// A waiting second copy has already been accepted, so it appears as soon as the first is gone,
// even under the busy overlay that would hold back a new request.
TEST_F(ScreenStackTest, SecondCopyOfAOneCopyScreenWaitsForTheFirstAndSkipsTheOtherChecks) {
    Screen(122, R"("isOnlyOneCopyForType": true)");
    Show(122);
    Show(122);
    Frame(3);
    EXPECT_EQ(root->CountScreens(), 1);
    loading->SetActive(true);  // would hold any other request
    root->CloseLast(true);
    Frame(2);
    // Still one screen, but now it is the second copy; the first left with the close above.
    EXPECT_EQ(root->CountScreens(), 1);
    EXPECT_EQ(Top(), 122);
}

TEST_F(ScreenStackTest, CloseByAnotherScreenClosesWithoutReshowingAndTheNewOneHidesTheNextTop) {
    Screen(107);
    Screen(113, R"("isCloseByOpenAnotherScreen": true)");
    Screen(120, R"("isHideOverScreen": true)");
    Show(107);
    Show(113);
    Show(120);
    // Opening 120 first closes 113 for good and then hides the new top, 107. That leaves 107 and
    // 120, hence the count of 2, and closing 120 brings 107 back.
    EXPECT_EQ(root->FindScreen(EnumID(113)), nullptr);
    EXPECT_FALSE(Visible(107));
    EXPECT_EQ(root->CountScreens(), 2);
    root->CloseLast(true);
    EXPECT_TRUE(Visible(107));
}

// One reason for a request to wait: the flags of the requested screen, and which of the three
// blocking states hold when it is asked for.
struct WaitCase {
    const char* name;
    std::string flags;
    bool loadingShown;
    // Has 107 open beforehand, which a request with isShowLastQueue has to outwait.
    bool queueScreenOpen;
    bool tutorialRunning;
};

class ScreenWaitTest : public ScreenStackTest, public ::testing::WithParamInterface<WaitCase> {};

// The request waits while its reason holds and appears in the frame after it ends.
TEST_P(ScreenWaitTest, WaitsUntilItsReasonEnds) {
    const WaitCase& c = GetParam();
    Screen(107);
    Screen(125, c.flags);
    // Comes before the overlay is switched on; otherwise 107 itself would be held back.
    if (c.queueScreenOpen) Show(107);
    loading->SetActive(c.loadingShown);
    tutorial->IsTutorialProcess = c.tutorialRunning;
    Show(125);
    Frame(3);
    EXPECT_EQ(root->FindScreen(EnumID(125)), nullptr);
    if (c.tutorialRunning) {
        // The request has no screen yet but already counts as present under its id.
        EXPECT_TRUE(root->IsSameTypeIdentificator(EnumID(125)));  // held for the tutorial
    }

    // All the reasons end together, and a single frame must be enough for the request to appear.
    loading->SetActive(false);
    tutorial->IsTutorialProcess = false;
    if (c.queueScreenOpen) root->CloseLast(true);
    Frame();
    EXPECT_EQ(Top(), 125);
    // Nothing may stay recorded as waiting for the tutorial once the screen is up.
    EXPECT_TRUE(root->WaitTutorId().IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, ScreenWaitTest,
    ::testing::Values(WaitCase{"BusyOverlay", "", true, false, false},
                      WaitCase{"QueueScreen", R"("isShowLastQueue": true)", false, true, false},
                      WaitCase{"QueueThenOverlay", R"("isShowLastQueue": true)", true, true, false},
                      WaitCase{"Tutorial", R"("isWaitTutorialClose": true)", false, false, true}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(ScreenStackTest, QueueIgnoresScreensMarkedIgnoreQueue) {
    Screen(106, R"("isIgnoreQueue": true)");
    Screen(125, R"("isShowLastQueue": true)");
    Show(106);
    // An open screen marked this way does not count towards the queue, so 125 sees an empty one
    // and appears without waiting for a frame.
    EXPECT_EQ(root->CountQueueScreens(), 0);
    Show(125);
    EXPECT_EQ(Top(), 125);
}

// 103 has two conditions: the tutorial must be over and 107 must be on top. The first three frames
// meet only the first of them, so nothing opens until 107 is shown.
TEST_F(ScreenStackTest, TutorialWaitCanAlsoWaitForAScreenOnTop) {
    Screen(107);
    Screen(103, R"("isWaitTutorialClose": true, "onlyScreenAfterTutorial": {"value": 107})");
    tutorial->IsTutorialProcess = true;
    Show(103);
    tutorial->IsTutorialProcess = false;
    Frame(3);
    EXPECT_EQ(root->CountScreens(), 0);
    Show(107);
    Frame();
    EXPECT_EQ(Top(), 103);

    // With the wait locked the tutorial does not hold the screen back.
    root->CloseAllScreens();
    // This lock lifts both conditions: 103 opens at once although the tutorial is running and 107
    // is no longer open.
    root->IsLockWaitTutorial = true;
    tutorial->IsTutorialProcess = true;
    Show(103);
    EXPECT_EQ(Top(), 103);
}

TEST_F(ScreenStackTest, CloseCallbacksChainPopups) {
    Screen(125);
    Screen(119);
    Screen(107);
    std::vector<std::string> order;
    // Each callback requests the next popup from inside the close of the previous one. The root
    // must therefore accept a request while it is still finishing a close, with the old screen
    // already off the stack.
    Show(125, [&](const std::any&) {
        order.push_back("125 closed");
        Show(119, [&](const std::any&) {
            order.push_back("119 closed");
            Show(107);
        });
    });
    root->CloseLast(true);
    EXPECT_TRUE(order.empty());  // the screen goes at the end of the frame
    Frame();
    EXPECT_EQ(Top(), 119);
    root->CloseLast(true);
    Frame();
    EXPECT_EQ(Top(), 107);
    EXPECT_EQ((std::vector<std::string>{"125 closed", "119 closed"}), order);
}

TEST_F(ScreenStackTest, ScreensDestroyedDirectlyAreDroppedFromTheStack) {
    Screen(107);
    Screen(117);
    Show(107);
    Show(117);
    GameObject::Destroy(&root->FindScreen(EnumID(117))->GetGameObject());
    // Checked before the frame ends, when the object is marked for destruction but may not be gone
    // yet. The stack must already pass over it.
    EXPECT_EQ(Top(), 107);
    Frame();
    // Closes 107: the destroyed screen must not use up this call.
    root->CloseLast(true);
    EXPECT_EQ(root->CountScreens(), 0);
}

TEST_F(ScreenStackTest, CloseAllExceptStopsAtThatScreen) {
    for (int id : {107, 113, 117, 120}) Screen(id);
    for (int id : {107, 113, 117, 120}) Show(id);
    // Works down from the top, closing 120 and 117, and stops on reaching 113.
    root->CloseAllScreensExcept(EnumID(113));
    EXPECT_EQ(Top(), 113);
    root->CloseAllScreens();
    EXPECT_EQ(root->CountScreens(), 0);
}

// Pages: Menu (302) steps back to MenuClose (303), which has no previous page.
constexpr const char* kMenuPages = R"("pages": ["Menu", "MenuClose", "Other"])";
// Children for a screen template, separated by commas and without the surrounding brackets, which
// Screen adds. The names match the entries of "pages", and the panel starts inactive so that
// opening page 302 has a visible effect.
const std::string kPageObjects =
    R"({"name": "Menu", "components": [{"type": "ScreenPage", "id": 302, "prevPageId": 303, "controlObject": ["Menu/Panel"]}],
        "children": [{"name": "Panel", "active": false}]},
       {"name": "MenuClose", "components": [{"type": "ScreenPage", "id": 303}]},
       {"name": "Other", "components": [{"type": "ScreenPage", "id": 304, "prevPageId": 302, "isSaveLastPage": true}]})";

// The screen's own CloseLast is a step back first and a close second. From 302 it goes to the
// previous page 303; 303 has none, so the next call closes the screen.
TEST_F(ScreenStackTest, CloseStepsBackThroughPagesBeforeClosingTheScreen) {
    Screen(117, kMenuPages, kPageObjects);
    Show(117);
    BaseScreen* screen = root->FindScreen(EnumID(117));
    std::vector<int> shown, closed;
    ConnectionSet connections;
    connections.Add(screen->onShowPage.Subscribe([&](EnumID id) { shown.push_back(id.value); }));
    connections.Add(screen->onClosePage.Subscribe([&](EnumID id) { closed.push_back(id.value); }));
    // True closes the page that is open now; the next test shows the difference from false.
    screen->ShowPage(EnumID(302), true);
    GameObject* panel = screen->GetGameObject().Find("Menu/Panel");
    EXPECT_TRUE(panel->ActiveSelf());
    screen->ShowPage(EnumID(302), true);  // the same page again: nothing
    EXPECT_EQ(shown.size(), 1u);

    screen->CloseLast();
    EXPECT_EQ(screen->CurrentPageId().value, 303);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(root->CountScreens(), 1);
    screen->CloseLast();
    EXPECT_EQ(root->CountScreens(), 0);
    EXPECT_EQ((std::vector<int>{302, 303}), shown);
    // Page 303 is missing from this list: a screen that closes from its last page sends no page
    // event for it.
    EXPECT_EQ((std::vector<int>{302}), closed);
}

// An id no page has finds nothing to open. With false the current page is left alone; with true
// the open page is closed first, so no page remains current.
TEST_F(ScreenStackTest, UnknownPageLeavesNoCurrentPageOnlyWhenClosingOthers) {
    Screen(117, kMenuPages, kPageObjects);
    Show(117);
    BaseScreen* screen = root->FindScreen(EnumID(117));
    screen->ShowPage(EnumID(302), true);
    screen->ShowPage(EnumID(399), false);
    EXPECT_EQ(screen->CurrentPageId().value, 302);
    screen->ShowPage(EnumID(399), true);
    EXPECT_TRUE(screen->CurrentPageId().IsEmpty());
}

TEST_F(ScreenStackTest, CloseVetoedByTheScreenDoesNothing) {
    class Veto : public BaseScreen {
    public:
        // Returning true claims the close request for the screen itself, and the stack then leaves
        // it open.
        bool BeforeCloseLast(ScreenPage*) override { return true; }
    };
    // Registered under a name of its own so a template can ask for it. The file is written by hand
    // because Screen always uses JournalScreen.
    ComponentRegistry::Global().Register<Veto, BaseScreen>("VetoScreen");
    std::ofstream(folder / "templates/screens/s109.json")
        << R"({"name": "Veto", "components": [{"type": "VetoScreen", "screenIdentificator": 109}]})";
    Show(109);
    root->FindScreen(EnumID(109))->CloseLast();
    EXPECT_EQ(Top(), 109);
}

TEST_F(ScreenStackTest, PageSwitchesObjectsOffAfterItsLongestGroupUnlessClosedFirst) {
    const std::string pages = R"({"name": "P", "components": [{"type": "ScreenPage", "id": 300,
        "disableObjectAfterAnimations": ["P/Flash"],
        "actionsChangeFade": [{"graphic": null, "timeAnimation": 0.3}, {"timeAnimation": 0.2}],
        "actionsChangeScale": [{"rectangle": "P", "toScale": [1, 1], "timeAnimation": 0.4}]}],
        "children": [{"name": "Flash"}]})";
    Screen(107, R"("pages": ["P"])", pages);
    Show(107);
    BaseScreen* screen = root->FindScreen(EnumID(107));
    GameObject* flash = screen->GetGameObject().Find("P/Flash");
    auto* page = screen->GetGameObject().Find("P")->GetComponent<ScreenPage>();
    // Actions in one group run one after another and the groups run side by side: the fades take
    // 0.3 + 0.2 = 0.5 s, the scale 0.4 s, and the longest group counts.
    EXPECT_FLOAT_EQ(page->PlayActions(), 0.5f);
    Frame(30);  // 0.48 s
    EXPECT_TRUE(flash->ActiveSelf());
    // Two more frames of 16 ms make 0.512 s, just past the 0.5 s.
    Frame(2);
    EXPECT_FALSE(flash->ActiveSelf());

    flash->SetActive(true);
    page->PlayActions();
    // Closing cancels the pending switch-off. The 40 frames that follow last 0.64 s, well beyond
    // the moment it would have happened.
    page->Close();
    Frame(40);
    EXPECT_TRUE(flash->ActiveSelf());
}

// A screen may live in a scene instead of a template. Showing it loads the scene, picks out the
// object with the matching screen and moves it under the root. Closing destroys that object, so
// the next request has to load the scene again.
TEST_F(ScreenStackTest, ScreenInASceneOfItsOwnIsTakenFromThatSceneEachTime) {
    int loads = 0;
    SceneManager::Register("ProfileScene", [&](Scene& scene) {
        ++loads;
        // A second object beside the screen, so taking simply the first one in the scene would
        // pick the wrong one.
        scene.CreateObject("Decoration");
        GameObject* profile = scene.CreateObject("ProfileROOT");
        profile->AddComponent<JournalScreen>().screenIdentificator = EnumID(104);
    });
    EntityResources* holder = root->GetGameObject().GetComponent<EntityResources>();
    LoadScene entry;
    entry.sceneObject.sceneName = "ProfileScene";
    entry.idScene = EnumID(104);
    holder->screensScene.push_back(entry);
    GameObject* resourceOverlay = GameObject::Create("LoadingResource", &root->GetGameObject());
    resourceOverlay->SetActive(false);
    root->loadingResource = resourceOverlay;

    Show(104);
    BaseScreen* screen = root->FindScreen(EnumID(104));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetGameObject().Parent(), &root->GetGameObject());
    EXPECT_TRUE(screen->GetGameObject().ActiveSelf());
    EXPECT_FALSE(root->IsLoadingScreen());
    Frame(10);
    EXPECT_FALSE(resourceOverlay->ActiveSelf());  // the scene loaded at once
    EXPECT_TRUE(Logged("104.InitScreen"));

    root->CloseLast(true);
    Frame();
    Show(104);
    // One load per request: nothing of the first visit is reused.
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(Top(), 104);
}

TEST_F(ScreenStackTest, AScreenSceneUnloadsAtTheFrameEndThenReleasesItsAssets) {
    SceneManager::Register("ShopScene", [](Scene& scene) { scene.CreateObject("ShopROOT"); });
    LoadScene entry;
    entry.sceneObject.sceneName = "ShopScene";
    GameObject* loadedRoot = nullptr;
    // The load completes inside this call, which is why the root can be checked on the next line
    // without running a frame.
    entry.StartLoad(
        *root, [&](GameObject* r) { loadedRoot = r; }, 0);
    ASSERT_NE(loadedRoot, nullptr);
    int released = 0;
    int completed = 0;
    // Proves the order from the inside: when the release runs, `released` becomes 1 while
    // `completed` is still 0. Had the completion come first, the comparison would be 1 against 2.
    LoadScene::SetAssetRelease([&] { EXPECT_EQ(++released, completed + 1); });
    entry.Unload([&] { ++completed; });
    // Unload has only been requested here. The entry forgets its root immediately, while the scene
    // itself goes at the end of the frame.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(entry.RootObject(), nullptr);
    Frame();
    EXPECT_EQ(released, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(SceneManager::GetSceneByName("ShopScene"), nullptr);
    Frame();
    EXPECT_EQ(completed, 1);
    // The hook is static and refers to locals of this test, so it has to be cleared before they go
    // out of scope.
    LoadScene::SetAssetRelease({});
    // Nothing loaded: at once.
    entry.Unload([&] { ++completed; });
    EXPECT_EQ(completed, 2);
}

// An action sets either a literal text or a key into the text table. The second text starts with
// the key btn_close, so reading "Play" shows that the page replaced the key.
TEST_F(ScreenStackTest, TextActionsSetATextOrATableKey) {
    const std::string pages =
        R"({"name": "P", "components": [{"type": "ScreenPage", "id": 300, "actionsChangeText": [
            {"textChange": "P/Plain", "toText": "Find 3 keys"},
            {"textChange": "P/Keyed", "localeKey": "btn_play"}]}],
        "children": [{"name": "Plain", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]},
                     {"name": "Keyed", "transform": {"type": "RectTransform"},
                      "components": [{"type": "Text"}, {"type": "LocalizedText", "key": "btn_close"}]}]})";
    Screen(107, R"("pages": ["P"])", pages);
    Show(107);
    BaseScreen* screen = root->FindScreen(EnumID(107));
    screen->ShowPage(EnumID(300), true);
    EXPECT_EQ(screen->GetGameObject().Find("P/Plain")->GetComponent<Text>()->GetText(), "Find 3 keys");
    EXPECT_EQ(screen->GetGameObject().Find("P/Keyed")->GetComponent<Text>()->GetText(), "Play");
}

// A configured 0 means "keep the current size" on that axis. The screen scale divides a configured
// size on the axes that ask for it: 400 / 2 = 200 in the third case and 300 / 1.5 = 200 in the
// fourth, where x stays at its current 500.
TEST_F(ScreenStackTest, SizeActionKeepsTheComponentsConfiguredAsZero) {
    struct Case {
        Vec2 configured, current;
        bool scaleX, scaleY;
        float factor;
        Vec2 expected;
    };
    const Case cases[] = {
        {{0, 300}, {500, 80}, false, false, 1, {500, 300}},
        {{400, 0}, {500, 80}, false, false, 1, {400, 80}},
        {{400, 300}, {500, 80}, true, false, 2, {200, 300}},
        {{0, 300}, {500, 80}, false, true, 1.5f, {500, 200}},
    };
    for (const Case& c : cases) {
        ChangeSize action;
        action.isUseScreenScaleX = c.scaleX;
        action.isUseScreenScaleY = c.scaleY;
        const Vec2 target = action.Target(c.configured, c.current, c.factor);
        EXPECT_FLOAT_EQ(target.x, c.expected.x);
        EXPECT_FLOAT_EQ(target.y, c.expected.y);
    }
}

// Short reconnections should not make the overlay flicker. At 16 ms a frame the first one ends
// after 0.08 s, and the 20 frames that follow show that its delayed overlay was cancelled, not
// merely late.
TEST_F(ScreenStackTest, BusyOverlayShowsOnlyWhenTheReconnectionTakesLongerThanAFifthOfASecond) {
    TimeUtil::onConnectionStart.Invoke();
    Frame(5);
    TimeUtil::onConnectionRestore.Invoke();
    Frame(20);
    EXPECT_FALSE(loading->ActiveSelf());

    TimeUtil::onConnectionStart.Invoke();
    Frame(14);  // 0.224 s
    EXPECT_TRUE(loading->ActiveSelf());
    root->ShowLoadingPurchase(true);  // a purchase pins it
    // The end of the connection attempt would take the overlay down on its own; the purchase keeps
    // it up until it is released below.
    TimeUtil::onConnectionError.Invoke();
    EXPECT_TRUE(loading->ActiveSelf());
    root->ShowLoadingPurchase(false);
    EXPECT_FALSE(loading->ActiveSelf());
}

// A standard popup: blur fading in over 0.2 s, the Menu page stepping back to MenuClose.
std::string MenuTemplateFlags(bool fast) {
    return std::string(
               R"("blurImage": "Blur", "timeAnimateBlur": 0.2, "pages": ["Menu", "MenuClose"], "isFastClose": )") +
           (fast ? "true" : "false");
}
const std::string kMenuChildren =
    R"({"name": "Blur", "transform": {"type": "RectTransform"}, "components": [{"type": "BlurImage"}]},
    {"name": "Menu", "components": [{"type": "ScreenPage", "id": 302, "prevPageId": 303}]},
    {"name": "MenuClose", "components": [{"type": "ScreenPage", "id": 303}]})";

class MenuPopupTest : public ScreenStackTest {
protected:
    // The fast-closing one is another screen (templates are kept once loaded).
    MenuScreen& Open(bool fast) {
        const int id = fast ? 118 : 117;
        std::ofstream(folder / ("templates/screens/s" + std::to_string(id) + ".json"))
            << R"({"name": "Settings", "components": [{"type": "MenuScreen", "screenIdentificator": )" << id
            << ", " << MenuTemplateFlags(fast) << "}], \"children\": [" << kMenuChildren << "]}";
        Show(id);
        // Lets the screen start, so InitScreen has run and the menu page is open before the test
        // looks at it.
        Frame();
        // The reference is good only until the screen is closed and its object destroyed.
        return *dynamic_cast<MenuScreen*>(root->FindScreen(EnumID(id)));
    }
};

TEST_F(MenuPopupTest, OpensOnItsMenuPageWithTheBlurFadingIn) {
    MenuScreen& menu = Open(false);
    EXPECT_EQ(menu.CurrentPageId(), MenuScreen::MenuPage);
    // Only the one frame inside Open has passed of a fade lasting 0.2 s. Another 15 frames bring
    // it to 0.256 s, past the end.
    EXPECT_LT(menu.blurImage->Alpha(), 0.5f);
    Frame(15);
    EXPECT_FLOAT_EQ(menu.blurImage->Alpha(), 1.0f);
}

TEST_F(MenuPopupTest, CloseStepsToTheClosingPageAndClosesWhenTheBlurHasFaded) {
    MenuScreen& menu = Open(false);
    Frame(15);
    int closed = 0;
    ConnectionSet connections;
    connections.Add(root->onCloseScreen.Subscribe([&](EnumID) { ++closed; }));
    menu.CloseMenu();
    EXPECT_EQ(menu.CurrentPageId().value, 303);
    // The page changes at once, but the screen stays on the stack while the blur fades out; 15
    // frames, or 0.24 s, cover the 0.2 s.
    EXPECT_EQ(root->CountScreens(), 1);
    Frame(15);
    EXPECT_EQ(root->CountScreens(), 0);
    EXPECT_EQ(closed, 1);
}

// The fast variant and the animated one must give the same promise: the callback runs exactly
// once, and only after the screen has left the stack, so it can safely open another.
TEST_F(MenuPopupTest, CallbackRunsOnceAfterTheCloseOnBothPaths) {
    for (const bool fast : {false, true}) {
        MenuScreen& menu = Open(fast);
        int calls = 0;
        // Stays at -1 if the callback never runs, which keeps that case apart from a stack that
        // was really empty.
        int openWhenCalled = -1;
        menu.CloseMenuWithCallBack([&] {
            ++calls;
            openWhenCalled = root->CountScreens();
        });
        // 20 frames are 0.32 s, enough for the animated variant's 0.2 s fade as well.
        Frame(20);
        EXPECT_EQ(calls, 1) << (fast ? "fast" : "animated");
        EXPECT_EQ(openWhenCalled, 0) << (fast ? "fast" : "animated");
        Frame();
    }
}

}  // namespace
}  // namespace tt
