#include "screencore/ui/shop/CoinFlight.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "gamecore/flysystem/FlyCoins.h"
#include "gamecore/model/currency/CurrencyController.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/ui/CurrencyViewComponent.h"

namespace tt {

RectTransform* CoinFlight::FindFlyTarget() {
    ScreenRoot* root = ScreenRoot::Current();
    if (!root) return nullptr;
    for (CurrencyViewComponent* view :
         root->GetGameObject().GetComponentsInChildren<CurrencyViewComponent>()) {
        if (view->type != CurrencyTypeReserved::GoldReserved) continue;
        if (view->coin) return view->coin;
        if (auto* rect = dynamic_cast<RectTransform*>(&view->GetGameObject().GetTransform())) return rect;
    }
    return nullptr;
}

void CoinFlight::Fly(RectTransform* icon, RectTransform* target, std::function<void()> onArrived) {
    auto landed = [done = std::move(onArrived)] {
        if (CurrencyController::HasInstance()) {
            CurrencyController& currency = CurrencyController::Get();
            currency.ClearLastAdded(CurrencyTypeReserved::GoldReserved);
            currency.UpdateAllView();
        }
        if (done) done();
    };
    if (!icon || !target) return landed();
    const bool started = FlyCoins::Fly(*icon, *target, FlyName, [landed](CompleteCallbackType type, int) {
        if (type == CompleteCallbackType::Full) landed();
    });
    if (!started) landed();
}

}  // namespace tt
