#pragma once
// Puts the real game together over the engine: the settings, and the game scene whose MainInit
// brings up the clock, the saves and the player. main() creates one after the engine is open and
// keeps it until the engine has closed.
#include <memory>

#include "app/AppOptions.h"
#include "engine/core/Container.h"
#include "gamecore/settings/GameSettings.h"
#include "hiddenobject/data/MainData.h"

namespace tt {

class GameComposition {
public:
    static constexpr const char* GameSceneName = "game";

    // Reads the settings and the packaged data (throws naming the file and field when they are bad).
    explicit GameComposition(const AppOptions& options);
    // Registers and loads the game scene.
    void Start();

    const GameSettings& Settings() const { return settings_; }

private:
    GameSettings settings_;
    MainData data_;
    std::unique_ptr<Container> container_;
};

}  // namespace tt
