/*
 * Runs the real game scene headlessly for tests, drawing through a software renderer and advancing
 * by hand instead of by a clock. SetUp clears the engine's global state and prepares assets, but
 * no player or scene exists until a test calls StartGame, which fills `run`, `root` and `audio`.
 * From then on nothing moves unless Step is called; Show and Press call it themselves. The query
 * helpers read the screen on top of `root`, so they need a started game with a screen open.
 * TearDown dismantles everything in dependency order.
 */
#pragma once
// Screen tests on the real game scene (screen stack, templates, texts) over the real player:
// screens open by identifier, buttons are pressed with pointer events as a finger would, and every
// frame lasts 16 ms for the engine and the model alike. Screens a test does not exercise are plain
// stand-ins, found before the real templates.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BuiltinAssetKinds.h"
#include "engine/core/Container.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/localization/LocaleData.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/screensystem/ScreensFactory.h"
#include "gamecore/sfx/AudioManager.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/util/ads/IAds.h"
#include "hiddenobject/loader/LocationManager.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/HudComponents.h"
#include "hiddenobject/ui/levels/LevelComponents.h"
#include "hiddenobject/ui/screens/EndScreenComponents.h"
#include "hiddenobject/world/WorldComponents.h"
#include "screencore/ScreenCoreComponents.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"

namespace tt::test {

// Depth-first search that includes `under` itself: the first match in child order wins, so with
// duplicate names a deeper object in an earlier child beats a later sibling. Inactive objects are
// found too; callers that care check ActiveInHierarchy.
inline GameObject* FindByName(GameObject& under, const std::string& name) {
    if (under.Name() == name) return &under;
    for (std::size_t i = 0; i < under.ChildCount(); ++i) {
        if (GameObject* found = FindByName(*under.Child(i), name)) return found;
    }
    return nullptr;
}

class GameSceneTest : public ModelTest {
protected:
    using Id = ScreenCoreIdentificator;
    // Also the value that turns a bottom-up layout y into a top-down pointer y.
    static constexpr float kScreenHeight = 1280;

    // The screens replaced by plain stand-ins.
    virtual std::vector<Id> StandIns() const { return {Id::MainGame}; }
    // Runs once the scene is live, before its first frames.
    virtual void OnGameStarted() {}

    // The engine singletons outlive a single test, so they are cleared before anything is built on
    // them.
    void SetUp() override {
        SceneManager::Reset();
        MainThreadDispatcher::Clear();
        TweenManager::Instance().KillAll();
        Time::Reset();
        // Has to follow Time::Reset and match the 16 passed to both calls in Step.
        Time::SetFixedStep(16);
        Canvas::SetScreen({720, kScreenHeight});
        Canvas::SetSafeArea({0, 0, 720, kScreenHeight});
        // Templates name their components by type string, so the types must be registered before
        // StartGame instantiates the scene.
        RegisterScreenCoreComponents(ComponentRegistry::Global());
        RegisterWorldComponents(ComponentRegistry::Global());
        RegisterHudComponents(ComponentRegistry::Global());
        RegisterLevelComponents(ComponentRegistry::Global());
        RegisterEndScreenComponents(ComponentRegistry::Global());
        // Created even when StandIns is empty, because the folder is passed to the asset database
        // below either way.
        const std::filesystem::path standins = folder / "standins/templates/screens";
        std::filesystem::create_directories(standins);
        // The virtual call reaches a derived fixture's override, since gtest runs SetUp on the
        // fully constructed object.
        for (Id id : StandIns()) {
            std::ofstream(standins / (ScreenTemplateName(ToID(id)) + ".json"))
                << R"({"components": [{"type": "BaseScreen", "screenIdentificator": )" << static_cast<int>(id)
                << "}]}";
        }
        // Artwork needs a renderer to live on: a software one over a surface.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, static_cast<int>(kScreenHeight), 32,
                                                 SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        assets = std::make_unique<AssetDatabase>(
            std::vector<std::filesystem::path>{folder / "standins", TT_ASSETS_DIR, TT_GENERATED_ASSETS_DIR});
        RegisterBuiltinAssetKinds(*assets);
        assets->SetRenderer(renderer);
    }

    void TearDown() override {
        // A test's ads service went with the test's body; the screens still open must not reach it.
        IAds::SetCurrent(nullptr);
        // `run` is null when a test never called StartGame.
        if (AdsEntity* ads = run ? run->player->FindOneEntity<AdsEntity>() : nullptr)
            ads->SetAdsManager(nullptr);
        // Undoes a language switch made by a test, which would otherwise carry over to the next
        // one through the singleton.
        LocaleData::Instance().SwitchLanguage(LocaleData::DefaultLangKey);
        // The scene goes before the player and the assets its components use, the textures before
        // their renderer, and the renderer before the surface it draws on.
        SceneManager::Reset();
        TweenManager::Instance().KillAll();
        run.reset();
        assets.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // The player and the game scene as the game composes them.
    // `extra` runs while the player is built (before its save is read).
    void StartGame(std::function<void(GamePlayer&)> extra = {}) {
        run = Start(std::move(extra));
        container = std::make_unique<Container>();
        container->BindInstance<AssetDatabase>(*assets);
        // The same object is bound under two types, since a binding is looked up by the type
        // requested.
        container->BindInstance<MainData>(data);
        container->BindInstance<MainGameData>(data);
        container->BindInstance<GamePlayer>(*run->player);
        GameObject* scene = assets->Load<Template>("scenes/game.json")->Instantiate(nullptr);
        // Kept inactive until injection is done, so components do not start running without their
        // dependencies. The `true` in the lookups below includes inactive objects, which these now
        // are.
        scene->SetActive(false);
        audio = scene->GetComponentInChildren<AudioManager>(true);
        container->BindInstance<AudioManager>(*audio);
        auto* tutorial = scene->GetComponentInChildren<TutorialController>(true);
        container->BindInstance<TutorialController>(*tutorial);
        root = scene->GetComponentInChildren<ScreenRoot>(true);
        container->BindInstance<ScreenRoot>(*root);
        container->BindInstance<LocationManager>(*scene->GetComponentInChildren<LocationManager>(true));
        container->BindInstance<Container>(*container);
        factory = std::make_unique<ScreensFactory>(*container);
        container->BindInstance<BaseScreen::Factory>(*factory);
        // Every binding above has to be in place by now, including the container itself and the
        // screen factory.
        container->InjectObjectTree(*scene);
        scene->SetActive(true);
        tutorial->UnlockInput();  // as the bootstrap does once the scene runs
        OnGameStarted();
        Step(2);
    }

    void Show(Id id, int frames = 30) {
        ScreenHelper::ShowScreen(id);
        Step(frames);
    }
    // The model advances before the engine in each frame, so the screens draw the state of that
    // same frame. Step(30) is 30 * 16 = 480 ms of game time.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            run->Frames(1, 16);
            World::RunFrame(16);
        }
    }
    // Presses a button of the top screen by its object name and lets the popup close.
    void Press(const std::string& button, int settleFrames = 40) {
        // A failed ASSERT leaves only this function, and the calling test carries on after it.
        BaseScreen* top = root->TopScreen();
        ASSERT_NE(top, nullptr) << "no screen to press " << button << " on";
        GameObject* object = FindByName(top->GetGameObject(), button);
        ASSERT_NE(object, nullptr) << ScreenName(top->ScreenIdentificator()) << " has no " << button;
        ASSERT_TRUE(object->ActiveInHierarchy()) << button << " is hidden";
        const Rect r = static_cast<RectTransform&>(object->GetTransform()).WorldRect();
        // The rect is measured from the bottom and pointer events from the top: a button with y =
        // 100 and h = 60 has its centre at 130 and is pressed at 1280 - 130 = 1150.
        const Vec2 at{r.x + r.w / 2, kScreenHeight - (r.y + r.h / 2)};
        EventSystem::Current()->PointerDown(0, at);
        EventSystem::Current()->PointerUp(0, at);
        Step(settleFrames);
    }
    // False both for a missing object and for a hidden one.
    bool Has(const std::string& name) const {
        GameObject* object = FindByName(root->TopScreen()->GetGameObject(), name);
        return object && object->ActiveInHierarchy();
    }

    Id Top() const { return static_cast<Id>(root->TopShowScreen().value); }
    bool IsOpen(Id id) const { return root->FindScreen(ToID(id)) != nullptr; }
    HiddenGameEntity& Flow() { return run->Entity<HiddenGameEntity>(); }
    // The balance is a big integer; get_si gives the right number only while it fits in a long.
    long Coins() { return run->player->GetValue(CurrencyTypeReserved::GoldReserved, -1).get_si(); }
    // A missing object or Text yields a marker string, so a failed comparison prints the name that
    // was not found. Hidden texts are read as well.
    std::string TextOf(const std::string& name) {
        GameObject* object = FindByName(root->TopScreen()->GetGameObject(), name);
        Text* text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->GetText() : "<no text " + name + ">";
    }
    // For names that occur more than once on a screen, where TextOf would stop at the first.
    std::string TextAt(const std::string& path) {
        GameObject* object = root->TopScreen()->GetGameObject().Find(path);
        Text* text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->GetText() : "<no text at " + path + ">";
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<AssetDatabase> assets;
    std::unique_ptr<ModelRun> run;
    std::unique_ptr<Container> container;
    // Built from `container` and declared after it, so it is destroyed first.
    std::unique_ptr<ScreensFactory> factory;
    ScreenRoot* root = nullptr;
    AudioManager* audio = nullptr;
};

}  // namespace tt::test
