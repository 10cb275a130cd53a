/*
 * Wraps a store purchase with a delayed wait popup and a common handling of the answer. The timer
 * and the answer share one flag, and whichever comes first decides whether the wait popup appears.
 */
#include "screencore/ui/shop/PurchaseFlow.h"

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/ObjectRef.h"
#include "gamecore/screensystem/BlurParam.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"

namespace tt {

void PurchaseFlow::Run(Component& owner, const std::function<void(EndBuying)>& start, bool isLockSetFrame,
                       std::function<void(EndBuyType)> onAnswer) {
    // Held by shared_ptr because both lambdas can run after Run has returned.
    auto waiting = std::make_shared<bool>(true);
    RunAfter(&owner, WaitSeconds, [waiting] {
        if (*waiting) ScreenHelper::ShowScreen(ScreenCoreIdentificator::Wait);
    });
    const ObjectRef alive(&owner.GetGameObject());
    start([waiting, alive, isLockSetFrame, onAnswer = std::move(onAnswer)](EndBuyType result) {
        *waiting = false;
        // Only the callback depends on the owner; closing Wait and showing the error happen even
        // when the owner is gone.
        if (alive && onAnswer) onAnswer(result);
        ScreenRoot* root = ScreenRoot::Current();
        // Wait is closed only when on top, since CloseLast would otherwise take away another
        // screen.
        if (root && root->TopShowScreen() == ToID(ScreenCoreIdentificator::Wait)) root->CloseLast(true);
        if (result == EndBuyType::Error)
            ScreenHelper::ShowScreen(ScreenCoreIdentificator::ErrorPurchase,
                                     std::make_shared<BlurParam>(isLockSetFrame));
    });
}

}  // namespace tt
