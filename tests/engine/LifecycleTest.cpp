/*
 * Drives the frame loop by hand and checks the order in which it calls components. Components
 * write "name.Call" lines into the fixture's journal, which the tests compare with the whole
 * expected sequence or clear to look at one frame alone. Adding, enabling and reparenting act at
 * once, Start waits for a frame, and destruction is queued until the frame ends. The later tests
 * cover exceptions, frame hooks and lookups by path or type.
 */
#include <functional>
#include <stdexcept>

#include "EngineFixture.h"

namespace tt {
namespace {

using Journal = std::vector<std::string>;

// Runs a hook from Update (and records it like Recorder).
class Hooked : public Recorder {
public:
    // The hook receives the component itself, so a lambda written before the component exists can
    // still reach its GameObject.
    Hooked(Journal& j, std::string name, std::function<void(Hooked&)> onUpdate)
        : Recorder(j, std::move(name)), onUpdate_(std::move(onUpdate)) {}

protected:
    void Update() override {
        // Recorded before the hook runs, so "a.Update" stands ahead of whatever the hook causes,
        // such as "late.Awake", and is kept even if the hook throws.
        Recorder::Update();
        // Calling an empty std::function would throw std::bad_function_call, so a missing hook is
        // skipped.
        if (onUpdate_) onUpdate_(*this);
    }

private:
    std::function<void(Hooked&)> onUpdate_;
};

class Lifecycle : public EngineFixture {
protected:
    Journal journal;
};

TEST_F(Lifecycle, RunsEachCallInItsPlaceFromAddToDestroy) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>(journal, "a");
    // No frame has run yet: on an active object, Awake and OnEnable happen inside AddComponent.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));

    Frame();
    Frame();
    go->SetActive(false);
    go->SetActive(true);
    GameObject::Destroy(go);
    EXPECT_EQ(journal.back(), "a.OnEnable") << "destroy waits for the end of the frame";
    // This third frame adds only OnDisable and OnDestroy. The object is already marked for
    // destruction, so it gets no further Update, and switching it off and on did not repeat Awake
    // or Start.
    Frame();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                                "a.LateUpdate", "a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0u);
}

TEST_F(Lifecycle, ComponentsAddedDuringUpdateStartNextFrame) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Hooked>(journal, "a", [&](Hooked& self) {
        // The hook runs again in the second frame; without this check it would add another "late"
        // there and the second journal would not match.
        if (Time::FrameCount() == 1) self.GetGameObject().AddComponent<Recorder>(journal, "late");
    });
    Frame();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "late.Awake", "late.OnEnable",
                                "a.LateUpdate"}));
    journal.clear();
    Frame();
    // Pending Start calls come before the first Update of the frame, so "late.Start" precedes
    // "a.Update" although "a" was added earlier.
    EXPECT_EQ(journal, (Journal{"late.Start", "a.Update", "late.Update", "a.LateUpdate", "late.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyingDuringUpdateStopsTheVictimAtOnceAndFreesItAtTheEnd) {
    GameObject* killer = GameObject::Create("killer");
    GameObject* victim = GameObject::Create("victim");
    // The child's component is added before the victim's, which is why "child.Start" comes first
    // below, while the disable and destroy calls still go parent first.
    GameObject::Create("child", victim)->AddComponent<Recorder>(journal, "child");
    victim->AddComponent<Recorder>(journal, "victim");
    // The killer's component is added last and starts last, yet its Update comes first; so the
    // victim and its child get their Start but never an Update.
    killer->AddComponent<Hooked>(journal, "killer", [&](Hooked& self) {
        GameObject::Destroy(victim);
        GameObject::Destroy(victim);                 // twice is harmless
        GameObject::Destroy(&self.GetGameObject());  // and so is destroying oneself
    });
    journal.clear();
    Frame();
    // The victim gets no Update or LateUpdate once destroyed. At the end of the frame each object goes
    // in the order of the destroys, disabled as a whole before its OnDestroy calls, parents first.
    EXPECT_EQ(journal, (Journal{"child.Start", "victim.Start", "killer.Start", "killer.Update",
                                "victim.OnDisable", "child.OnDisable", "victim.OnDestroy", "child.OnDestroy",
                                "killer.OnDisable", "killer.OnDestroy"}));
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0u);
    Frame();  // nothing left to call
}

TEST_F(Lifecycle, InactiveObjectsWakeOnlyWhenFirstActivated) {
    GameObject* parent = GameObject::Create("parent");
    // Switched off before the child exists, so the child's component is added to an object that is
    // inactive in the hierarchy and its Awake is held back.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Recorder>(journal, "c");
    // The child's own flag stays true; only the parent's state makes it inactive in the hierarchy.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    Frame();
    EXPECT_TRUE(journal.empty());

    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable"}));
    Frame();
    // Entries 0 and 1 are the Awake and OnEnable checked above, so index 2 is the first call made
    // by the frame.
    EXPECT_EQ(journal.at(2), "c.Start");

    // Moving it under an inactive parent disables it; an object that never woke is destroyed silently.
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>(journal, "h");
    child->SetParent(hidden);
    EXPECT_EQ(journal.back(), "c.OnDisable");
    // The child now belongs to "hidden" and goes with it. It woke earlier and so gets OnDestroy,
    // while "h" never woke and gets none.
    GameObject::Destroy(hidden);
    Frame();
    EXPECT_EQ(journal.back(), "c.OnDestroy");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "h.OnDestroy"), 0);
}

TEST_F(Lifecycle, DisabledComponentStartsWhenFirstEnabled) {
    GameObject* go = GameObject::Create("a");
    auto& r = go->AddComponent<Recorder>(journal, "a");
    // Disabled after Awake but before a frame could call Start, so Start stays pending through the
    // two frames that follow.
    r.SetEnabled(false);
    Frame(2);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    r.SetEnabled(true);
    Frame();
    // Enabling again repeats OnEnable but not Awake, and the pending Start comes right before the
    // first Update.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update",
                                "a.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("a");
    auto& first = go->AddComponent<Recorder>(journal, "first");
    go->AddComponent<Recorder>(journal, "second");
    Frame();
    journal.clear();
    // Like an object, a component is removed at the end of the frame but loses its Update at once:
    // "second" completes its calls before "first" is disabled and destroyed.
    Component::Destroy(&first);
    Frame();
    EXPECT_EQ(journal, (Journal{"second.Update", "second.LateUpdate", "first.OnDisable", "first.OnDestroy"}));
    EXPECT_EQ(go->Components().size(), 1u);
    EXPECT_EQ(go->GetComponent<Recorder>(), go->Components().front().get());
}

TEST_F(Lifecycle, AnExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Hooked>(journal, "bad", [](Hooked&) { throw std::runtime_error("boom"); });
    // Added after the failing component on the same object, so its Update shows that the exception
    // stops neither the frame nor the rest of the object.
    go->AddComponent<Recorder>(journal, "good");
    ErrorCapture capture;
    Frame();
    const auto& errors = capture.lines;
    EXPECT_NE(std::find(journal.begin(), journal.end(), "good.Update"), journal.end());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    // The log line has to name the object in quotes as well as carry the exception's text.
    EXPECT_NE(errors[0].find("\"a\""), std::string::npos);
}

TEST_F(Lifecycle, FrameHooksRunAroundTheJobsAndUpdates) {
    GameObject::Create("a")->AddComponent<Recorder>(journal, "a");
    // The connection has to be kept in a variable: releasing it ends the subscription, as the
    // second half of the test shows.
    ScopedConnection before = World::onBeforeUpdate.Subscribe([&] { journal.push_back("before"); });
    ScopedConnection after = World::onAfterUpdate.Subscribe([&] { journal.push_back("after"); });
    // Post only queues the job. It runs in the next frame, between the "before" hook and the Start
    // calls, and only once, so the second frame has no "job".
    MainThreadDispatcher::Post([&] { journal.push_back("job"); });
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (Journal{"before", "job", "a.Start", "a.Update", "after", "a.LateUpdate"}));

    // A failing hook is logged and the frame goes on; a released one is not called again.
    ErrorCapture errors;
    ScopedConnection failing = World::onAfterUpdate.Subscribe([] { throw std::runtime_error("no tweens"); });
    before.Release();
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (Journal{"a.Update", "after", "a.LateUpdate"}));
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("no tweens"), std::string::npos);
}

TEST_F(Lifecycle, FindsObjectsAndComponentsByPathAndType) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", a);
    b->AddComponent<Recorder>(journal, "b");
    a->SetActive(false);
    // A path given to an object starts below that object, while the scene's Find below begins with
    // the name of the root. Inactive objects are found both ways.
    EXPECT_EQ(root->Find("a/b"), b);
    EXPECT_EQ(root->Find("a/missing"), nullptr);
    EXPECT_EQ(root->Find(""), nullptr);
    EXPECT_EQ(SceneManager::ActiveScene().Find("root/a/b"), b);
    EXPECT_EQ(b->Path(), "root/a/b");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr) << "inactive ones are skipped by default";
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    // The search upwards starts at the object itself, so b's own component is the answer.
    EXPECT_EQ(b->GetComponentInParent<Recorder>(), b->GetComponent<Recorder>());
    // b is a descendant of root, so this move would close a loop in the hierarchy.
    EXPECT_THROW(root->SetParent(b), std::invalid_argument);
}

}  // namespace
}  // namespace tt
