#pragma once
// Every slot is taken and nothing can merge: clear the slots for coins and play on, restart the
// level (a heart), or give up. The level timer stays paused for good until the player chooses.
#include "hiddenobject/ui/screens/LevelPopupScreen.h"

namespace tt {

class BusySlotsScreen : public LevelPopupScreen {
public:
    static void Describe(FieldTable<BusySlotsScreen>& table);

    Text* priceClearSlotsText = nullptr;
    Button* clearButton = nullptr;    // AddSlot()
    Button* restartButton = nullptr;  // Restart()
    Button* giveUpButton = nullptr;   // ToGameOver()

    void InitScreen() override;

    // Pays for the clear; without enough coins the shop's popup opens over this one.
    void AddSlot();
    // With hearts: the restart confirmation. Without: the heart popup, then a restart once a heart
    // was bought, or these busy slots again.
    void Restart();
    void ToGameOver();
};

}  // namespace tt
