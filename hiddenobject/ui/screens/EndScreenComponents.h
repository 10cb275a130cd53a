#pragma once
// Registers the end-of-level screens under their template names: WinScreen, TimeLeftScreen,
// BusySlotsScreen, GameOverScreen, CompleteWorldRewardScreen (and their base LevelPopupScreen).
namespace tt {
class ComponentRegistry;
void RegisterEndScreenComponents(ComponentRegistry& registry);
}  // namespace tt
