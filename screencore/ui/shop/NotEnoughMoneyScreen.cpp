/*
 * Takes the missing amount from its param, walks the pack tiles until one covers it, and closes
 * itself on a tile's finished flight or the close button. InitParam has to run before InitScreen,
 * which reads the amount.
 */
#include "screencore/ui/shop/NotEnoughMoneyScreen.h"

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "gamecore/ui/LocalizedText.h"
#include "gamecore/util/FormatDigits.h"
#include "screencore/ui/screensparam/NotEnoughMoneyParam.h"
#include "screencore/ui/shop/ShopItem.h"

namespace tt {

void NotEnoughMoneyScreen::Describe(FieldTable<NotEnoughMoneyScreen>& t) {
    t.Field("shopItems", &NotEnoughMoneyScreen::shopItems);
    t.Field("missingText", &NotEnoughMoneyScreen::missingText);
    t.Field("closeButton", &NotEnoughMoneyScreen::closeButton);
}

void NotEnoughMoneyScreen::InitParam(const std::shared_ptr<IScreenParam>& param) {
    MenuScreen::InitParam(param);
    // A null param or one of another type leaves priceBuy_ as it was, 0 at first.
    if (auto shortfall = std::dynamic_pointer_cast<NotEnoughMoneyParam>(param))
        priceBuy_ = shortfall->PriceBuy;
}

void NotEnoughMoneyScreen::InitScreen() {
    MenuScreen::InitScreen();
    if (missingText) missingText->SetValues({FormatDigits::Format(priceBuy_ > 0 ? priceBuy_ : 0, true, 5)});
    // The flag lets only the first of several triggers reach CloseMenu.
    auto close = [this] {
        if (isClosing_) return;
        isClosing_ = true;
        CloseMenu();
    };
    for (ShopItem* item : shopItems) {
        if (!item) continue;
        Connections().Add(item->onCompleteFly.Subscribe(close));
        // The first match in list order wins: with 300 missing and packs of 100, 500 and 1000, the
        // 500 tile is highlighted and the loop ends.
        if (item->ValueReward() >= priceBuy_) {
            enough_ = item;
            item->SetEnoughState();
            break;
        }
    }
    if (closeButton) Connections().Add(closeButton->onClick.Subscribe(close));
}

}  // namespace tt
