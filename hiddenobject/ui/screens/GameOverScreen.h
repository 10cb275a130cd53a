#pragma once
// The lost level and the two confirmations that cost a heart, one class for four identifiers:
// GameOver (try again or leave), GameOverComplete (the last heart is gone: leave), LeftGame (the
// pause's "leave the level?": leave or stay) and Restart (from busy slots: restart, or back to the
// busy slots). Which buttons a template carries decides what it offers.
#include "hiddenobject/ui/screens/LevelPopupScreen.h"

namespace tt {

class GameOverScreen : public LevelPopupScreen {
public:
    static void Describe(FieldTable<GameOverScreen>& table);

    Button* restartButton = nullptr;  // Restart()
    Button* exitButton = nullptr;     // Exit()
    Button* stayButton = nullptr;     // CloseExit()

    void InitScreen() override;

    // Takes a heart and plays the level again from the start.
    void Restart();
    // Leaves the level for the home screen; the home screen takes the heart of the abandoned level.
    void Exit();
    // Stays in the level: the timer goes on. On the restart confirmation the busy slots come back,
    // since the slots are still full.
    void CloseExit();
};

}  // namespace tt
