#include "screencore/ui/shop/CoinFlight.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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

void CoinFlight::Fly(GameObject& parent, const RectTransform* icon, const RectTransform* target,
                     std::function<void()> onArrived) {
    if (!icon || !target) {
        if (onArrived) onArrived();
        return;
    }
    const Image* look = icon->GetGameObject().GetComponent<Image>();
    const Vec2 start = icon->WorldPosition();
    const Vec2 size = icon->GetRect().Size();
    const Vec2 end = target->WorldPosition();
    auto arrived = std::make_shared<int>(0);
    auto done = std::make_shared<std::function<void()>>(std::move(onArrived));
    for (int i = 0; i < Count; ++i) {
        GameObject* coin = GameObject::Create("Flight", &parent);
        RectTransform& rect = coin->UseTransform<RectTransform>();
        rect.SetSizeDelta(size);
        Image& image = coin->AddComponent<Image>();
        if (look) image.SetSprite(look->sprite);
        image.raycastTarget = false;
        rect.SetWorldPosition(start + Vec2{static_cast<float>((i * 37) % 5 - 2) * 12.0f,
                                           static_cast<float>((i * 53) % 5 - 2) * 12.0f});
        Tweens::Move(rect, end, 0.55f)
            .SetDelay(0.07f * static_cast<float>(i))
            .SetEase(Ease::InCubic)
            .OnComplete([coin, arrived, done] {
                GameObject::Destroy(coin);
                if (++*arrived < Count) return;
                if (*done) (*done)();
            });
    }
}

}  // namespace tt
