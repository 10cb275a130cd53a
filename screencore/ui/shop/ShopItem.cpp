/*
 * Shows one pack and sells it. Refresh copies the pack from the shop data, BuyProduct sends that
 * copy through PurchaseFlow, and a completed purchase passes through Complete, with or without a
 * coin flight, to onCompleteFly. Screens that hold the tile listen to that event, so both paths
 * have to raise it.
 */
#include "screencore/ui/shop/ShopItem.h"

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/data/MainGameData.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/screensystem/EnumIdField.h"
#include "gamecore/sfx/AudioManager.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/util/FormatDigits.h"
#include "gamecore/util/purchasing/ShopUtil.h"
#include "screencore/identificators/AudioClipScreenCore.h"
#include "screencore/ui/shop/CoinFlight.h"
#include "screencore/ui/shop/PurchaseFlow.h"

namespace tt {

namespace {

// The pack's name in the "buy_real" event.
std::string PackName(EnumID packType) {
    // Types 50 to 54 become "Golds1" to "Golds5" (52 - 49 = 3 gives "Golds3"); a type outside the
    // named ones, such as 60, is sent as its number.
    if (packType.value == 101) return "NoAds";
    if (packType.value >= 50 && packType.value <= 54) return "Golds" + std::to_string(packType.value - 49);
    return std::to_string(packType.value);
}

}  // namespace

void ShopItem::Describe(FieldTable<ShopItem>& t) {
    t.Field("priceText", &ShopItem::priceText);
    t.Field("countText", &ShopItem::countText);
    t.Field("packType", &ShopItem::packType);
    t.Field("flyIcon", &ShopItem::flyIcon);
    t.Field("stateNorm", &ShopItem::stateNorm);
    t.Field("stateEnough", &ShopItem::stateEnough);
    t.Field("countPrefix", &ShopItem::countPrefix);
    t.Field("isLockSetFrame", &ShopItem::isLockSetFrame);
    t.Field("button", &ShopItem::button);
}

void ShopItem::Construct(MainGameData* data, GamePlayer* player, ShopUtil* shopUtil,
                         AudioManager* audioManager, TutorialController* tutorial) {
    data_ = data;
    player_ = player;
    shop_ = shopUtil;
    audioManager_ = audioManager;
    tutorial_ = tutorial;
}

void ShopItem::Awake() {
    Refresh();
    if (button) Connections().Add(button->onClick.Subscribe([this] { BuyProduct(); }));
}

void ShopItem::Start() {
    // Repeats the work of Awake, so data that was not there yet at that time is picked up. The
    // click is connected only in Awake, which keeps one press from buying twice.
    Refresh();
}

void ShopItem::OnDestroy() {
    // A flight cut short by a close still gives the input back.
    if (isFlying_ && tutorial_) tutorial_->BlockInput(false);
}

void ShopItem::Refresh() {
    if (!data_) return;
    const PackReal* pack = data_->GetShopData()->GetPackByType(packType, false);
    // Without data or a matching pack the texts keep what they had and product_ is left unchanged.
    if (!pack) return;
    // The pack in the shop data is const, so the store's details go into the tile's own copy.
    product_ = *pack;
    if (shop_) product_.InitRealProduct(*shop_);
    for (Text* text : countText)
        if (text) text->SetText(countPrefix + FormatDigits::Format(product_.ValueReward(), true, 5));
    if (priceText) priceText->SetText(product_.LocalizedPrice());
}

void ShopItem::SetEnoughState() {
    if (stateEnough) stateEnough->SetActive(true);
    if (stateNorm) stateNorm->SetActive(false);
}

void ShopItem::BuyProduct() {
    // isWaiting_ is cleared by any answer, so a failed purchase can be tried again on the same
    // tile.
    if (IsLockBuy || isWaiting_) return;
    isWaiting_ = true;
    PurchaseFlow::Run(
        *this, [this](EndBuying answer) { product_.BuyThis(std::move(answer)); }, isLockSetFrame,
        [this](EndBuyType result) {
            isWaiting_ = false;
            if (result == EndBuyType::Complete) Complete();
        });
}

void ShopItem::Complete() {
    if (player_) player_->SendEvent("buy_real", {{"name", PackName(packType)}});
    if (product_.ValueReward() > 0) {
        FlyCoins();
    } else {
        // A pack without coins has nothing to fly, but listeners such as the not-enough-coins
        // popup still need the event to close.
        onCompleteFly.Invoke();
    }
}

void ShopItem::FlyCoins() {
    // Set together with the input block, so OnDestroy knows whether a block is still to be
    // released.
    isFlying_ = true;
    if (tutorial_) tutorial_->BlockInput(true);
    if (audioManager_) audioManager_->PlayOneShotClip(AudioClipScreenCore::CollectMoney, 0);
    // With no icon or no counter in sight the callback runs at once, and the block is lifted right
    // after it was set. The block is lifted before the event, as a listener may close the screen
    // that holds this tile.
    CoinFlight::Fly(flyIcon, CoinFlight::FindFlyTarget(), Connections().Guard([this] {
        isFlying_ = false;
        if (tutorial_) tutorial_->BlockInput(false);
        onCompleteFly.Invoke();
    }));
}

}  // namespace tt
