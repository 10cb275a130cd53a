#include "app/GameComposition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "hiddenobject/installer/MainInit.h"

namespace tt {

GameComposition::GameComposition(const AppOptions& options)
    : settings_(GameSettings::Load(options.settings.empty() ? std::nullopt : std::optional(options.settings))),
      container_(std::make_unique<Container>()) {
    log::SetMinLevel(log::ParseLevel(settings_.logLevel));
    data_.Load(MainData::PackagedDataDir());
}

void GameComposition::Start() {
    if (!SceneManager::IsRegistered(GameSceneName)) {
        SceneManager::Register(GameSceneName, [this](Scene& scene) {
            MainInit& mainInit = scene.CreateObject("MainInit")->AddComponent<MainInit>();
            MainInit::Setup setup;
            setup.data = &data_;
            setup.saves = settings_.saves;
            setup.dataFolder = Paths::PersistentDataPath();
            mainInit.InstallBindings(*container_, std::move(setup));
        });
    }
    SceneManager::LoadScene(GameSceneName);
}

}  // namespace tt
