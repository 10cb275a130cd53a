/*
 * Picks the coin counter that coins should fly to and runs the flight, with one closure as the
 * common ending. FindFlyTarget may return null and Fly accepts that, so callers can pass the one
 * straight into the other.
 */
#include "screencore/ui/shop/CoinFlight.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "gamecore/flysystem/FlyCoins.h"
#include "gamecore/model/currency/CurrencyController.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/screensystem/BaseScreen.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/ui/CurrencyViewComponent.h"

namespace tt {

namespace {

// A gold view with neither a coin nor a RectTransform of its own is passed over, and the search
// goes on to the next view.
RectTransform* CoinCounterIn(const GameObject& screen) {
    for (CurrencyViewComponent* view : screen.GetComponentsInChildren<CurrencyViewComponent>()) {
        if (view->type != CurrencyTypeReserved::GoldReserved) continue;
        if (view->coin) return view->coin;
        if (auto* rect = dynamic_cast<RectTransform*>(&view->GetGameObject().GetTransform())) return rect;
    }
    return nullptr;
}

}  // namespace

RectTransform* CoinFlight::FindFlyTarget() {
    ScreenRoot* root = ScreenRoot::Current();
    if (!root) return nullptr;
    // The counter in sight: the top screen's own, else the first of the screens below it.
    if (BaseScreen* top = root->TopScreen()) {
        if (RectTransform* counter = CoinCounterIn(top->GetGameObject())) return counter;
    }
    return CoinCounterIn(root->GetGameObject());
}

void CoinFlight::Fly(RectTransform* icon, RectTransform* target, std::function<void()> onArrived) {
    // Shared by the three endings: nothing to fly, flight not started, flight complete. Without a
    // currency controller the callback still runs.
    auto landed = [done = std::move(onArrived)] {
        if (CurrencyController::HasInstance()) {
            CurrencyController& currency = CurrencyController::Instance();
            currency.ClearLastAdded(CurrencyTypeReserved::GoldReserved);
            currency.UpdateAllView();
        }
        if (done) done();
    };
    if (!icon || !target) return landed();
    const bool started = FlyCoins::Fly(*icon, *target, FlyName, [landed](CompleteCallbackType type, int) {
        // Other callback types are ignored, so onArrived waits for the Full report.
        if (type == CompleteCallbackType::Full) landed();
    });
    if (!started) landed();
}

}  // namespace tt
