/*
 * Pauses the level timer, then opens the purchase popup for this button's booster;
 * BuyBonusScreen::OnClose makes the matching RestoreTimerForever call.
 */
#include "hiddenobject/ui/bonus/BonusHiddenActivator.h"

#include <memory>

#include "engine/ui/Image.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/bonus/BuyBonusParam.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"

namespace tt {

void BonusHiddenActivator::BuyBonusProcess() {
    if (!hiddenEntity) return;
    hiddenEntity->PauseTimerForever(false);
    // A button without an icon passes an empty Sprite; the popup tests for that and keeps its own
    // picture.
    ScreenHelper::ShowScreen(ScreenCoreIdentificator::BuyBonus,
                             std::make_shared<BuyBonusParam>(icon ? icon->sprite : Sprite(), BonusType()));
}

}  // namespace tt
