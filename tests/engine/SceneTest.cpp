/*
 * Tests loading and unloading of scenes by name and by index. Builders registered with the scene
 * manager fill each scene with a root object whose recorder writes to the fixture's journal.
 * Loading takes effect at once, whereas unloading takes a scene off the list at once but destroys
 * its objects only at the end of the frame, so tests check both before and after a call to Frame.
 */
#include "EngineFixture.h"

namespace tt {
namespace {

class Scenes : public EngineFixture {
protected:
    std::vector<std::string> journal;
    void RegisterThree() {
        // The order of registration gives the build indexes: loading 0, game 1, editor 2. The
        // builders keep the bare name pointer, which stays valid because it points to a string
        // literal.
        for (const char* name : {"loading", "game", "editor"}) {
            SceneManager::Register(name, [this, name](Scene& scene) {
                scene.CreateObject(std::string(name) + "-root")->AddComponent<Recorder>(journal, name);
            });
        }
    }
    static std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        for (Scene* s : SceneManager::LoadedScenes()) names.push_back(s->Name());
        return names;
    }
};

TEST_F(Scenes, AdditiveLoadKeepsTheActiveSceneAndUnloadWaitsForTheFrameEnd) {
    RegisterThree();
    Scene& loading = SceneManager::LoadScene("loading");
    Frame();
    Scene& game = SceneManager::LoadScene(1, LoadSceneMode::Additive);
    EXPECT_EQ(game.BuildIndex(), 1);
    EXPECT_EQ(&SceneManager::ActiveScene(), &loading);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"loading", "game"}));

    std::vector<std::string> unloaded;
    // Declared after the vector its callback writes to, so it is destroyed before that vector.
    ConnectionSet connections;
    connections.Add(
        SceneManager::onSceneUnloaded.Subscribe([&](const std::string& name) { unloaded.push_back(name); }));
    // The game scene woke inside LoadScene, so those notes are dropped here and only its Start and
    // later callbacks remain to be seen.
    journal.clear();
    SceneManager::UnloadScene("loading");
    EXPECT_FALSE(loading.IsLoaded());
    EXPECT_EQ(&SceneManager::ActiveScene(), &game);
    EXPECT_TRUE(unloaded.empty());
    Frame();
    // The unloaded scene gets no Update any more, and its objects are destroyed after the other
    // scene's LateUpdate.
    EXPECT_EQ(journal, (std::vector<std::string>{"game.Start", "game.Update", "game.LateUpdate",
                                                 "loading.OnDisable", "loading.OnDestroy"}));
    EXPECT_EQ(unloaded, (std::vector<std::string>{"loading"}));
    EXPECT_FALSE(SceneManager::UnloadScene("loading")) << "already gone";
}

TEST_F(Scenes, SingleLoadReplacesEveryScene) {
    RegisterThree();
    SceneManager::LoadScene("loading");
    SceneManager::LoadScene("game", LoadSceneMode::Additive);
    Scene& editor = SceneManager::LoadScene(2);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"editor"}));
    EXPECT_EQ(&SceneManager::ActiveScene(), &editor);
    // An object created without naming a scene goes to the active one.
    EXPECT_EQ(GameObject::Create("made later")->GetScene().Name(), "editor");
    Frame();
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 1u);
}

TEST_F(Scenes, BadNamesIndexesAndBuildersAreReported) {
    RegisterThree();
    EXPECT_THROW(SceneManager::Register("game", [](Scene&) {}), std::invalid_argument);
    // The two indexes just outside the valid range of 0 to 2.
    for (int index : {-1, 3}) EXPECT_THROW(SceneManager::LoadScene(index), std::invalid_argument) << index;
    try {
        SceneManager::LoadScene("missing");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"missing\""), std::string::npos);
    }
    SceneManager::Register("broken", [](Scene& scene) {
        scene.CreateObject("half");
        throw std::runtime_error("bad template");
    });
    // The builder's own exception reaches the caller unchanged, after it has already put an object
    // into the scene.
    EXPECT_THROW(SceneManager::LoadScene("broken", LoadSceneMode::Additive), std::runtime_error);
    Frame();
    EXPECT_TRUE(Loaded().empty()) << "the half-built scene is unloaded";
}

TEST_F(Scenes, ObjectsMadeWhileTheSceneUnloadsGoWithIt) {
    RegisterThree();
    Scene& game = SceneManager::LoadScene("game");
    SceneManager::UnloadScene(game);
    // The reference is still usable here, because the scene lives on until the frame ends.
    game.CreateObject("late");
    Frame();
    EXPECT_TRUE(Loaded().empty());
    // With nothing loaded there is still an active scene, which the list of loaded scenes leaves
    // out.
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "default");
}

}  // namespace
}  // namespace tt
