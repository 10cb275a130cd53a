#include "hiddenobject/installer/PlayerDefaultGenerator.h"

#include "gamecore/model/GamePlayer.h"

namespace tt {

void PlayerDefaultGenerator::Generate(GamePlayer& player) {
    // 1. The save worker: groups "player" and "tick_3344" come first in the file.
    player.InitSaveWorker(saveWorkers_.Create(PlayerPrefix));

    // 2. The currency controller for the four reserved kinds, added to the save worker as a
    //    saveable (group "currency"), with the starting balances of the data added on every start
    //    while its last-added tracking is off. Reached through player.SetCurrencyController.

    // 3. The analytics back-ends of the data: player.InitAnalytics(...).

    // 4. The entities, each with player.AddEntity(...), in this order: settings (id 664321), one
    //    tutorial entity per tutorial graph, boosters, the hidden-game progression, ads (with the
    //    game's ad places), league table.
}

}  // namespace tt
