#pragma once
// The game's screen stack on the real templates and the real player, as the game scene holds it:
// an inactive canvas with the tutorial controller, the audio manager, the screen root and the
// entity resources, injected from a container that holds the assets, the screen factory, the
// player and the data. A test adds its own objects and bindings between MakeScene and StartScene.
#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Application.h"
#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "gamecore/screensystem/EntityResources.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/screensystem/ScreensFactory.h"
#include "gamecore/sfx/AudioManager.h"
#include "gamecore/tutorial/TutorialController.h"
#include "tests/hiddenobject/ModelTestSupport.h"

namespace tt::test {

class ScreenSceneTest : public ModelTest {
protected:
    // The engine as a new process has it, with the fixed frame step of the tests.
    static void ResetEngine() {
        SceneManager::Reset();
        Application::Reset();
        MainThreadDispatcher::Clear();
        Time::Reset();
        Time::SetFixedStep(16);
    }

    // Frames of the engine, with the model ticking along on its game clock as in the game.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            if (run) run->Frames(1, 16);
            World::RunFrame(0);
        }
    }

    // The assets on a 720x1280 software renderer: `roots` first, then the game's templates and
    // its generated art.
    void MakeAssets(std::vector<std::filesystem::path> roots = {}) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        roots.emplace_back(TT_ASSETS_DIR);
        roots.emplace_back(TT_GENERATED_ASSETS_DIR);
        assets = std::make_unique<AssetDatabase>(std::move(roots));
        assets->SetRenderer(renderer);
    }

    // The container with the scene's services and the inactive canvas; the run has started.
    void MakeScene() {
        container = std::make_unique<Container>();
        screens = std::make_unique<ScreensFactory>(*container);
        container->BindInstance<AssetDatabase>(*assets);
        container->BindInstance<BaseScreen::Factory>(*screens);
        container->BindInstance<GamePlayer>(*run->player);
        container->BindInstance<MainGameData>(data);
        container->BindInstance<Container>(*container);

        scene = GameObject::Create("Canvas");
        scene->SetActive(false);
        tutorial = &GameObject::Create("Tutorial", scene)->AddComponent<TutorialController>();
        audio = &GameObject::Create("Audio", scene)->AddComponent<AudioManager>();
        root = &scene->AddComponent<ScreenRoot>();
        scene->AddComponent<EntityResources>();
    }

    // Injects the canvas and starts it as the bootstrap does once the game scene runs.
    void StartScene() {
        container->BindInstance<ScreenRoot>(*root);
        container->BindInstance<TutorialController>(*tutorial);
        container->BindInstance<AudioManager>(*audio);
        container->InjectObjectTree(*scene);
        scene->SetActive(true);
        tutorial->BlockInput(false);
        Frame();
    }

    void TearDown() override {
        ResetEngine();
        run.reset();
        assets.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<AssetDatabase> assets;
    std::unique_ptr<ModelRun> run;
    std::unique_ptr<Container> container;
    std::unique_ptr<ScreensFactory> screens;
    GameObject* scene = nullptr;
    TutorialController* tutorial = nullptr;
    AudioManager* audio = nullptr;
    ScreenRoot* root = nullptr;
};

}  // namespace tt::test
