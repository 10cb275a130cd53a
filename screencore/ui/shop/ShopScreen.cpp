/*
 * Runs the shop screen's changing parts: the ad-removal tile, the packs that move into its place,
 * and the free coins for a rewarded ad. InitScreen fetches the player's AdsEntity and subscribes
 * to it; its events lead to UpdateAdsState and UpdateFreeState, which read the entity again to
 * decide what is visible. A press of the free button goes through AddGoldForAds to
 * GetRewardFreeAds, directly or after an ad. Both animations block input through the tutorial
 * controller, and a flag for each lets OnDestroy lift a block still in force.
 */
#include "screencore/ui/shop/ShopScreen.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/timings/CoreUtil.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/util/FormatDigits.h"
#include "screencore/ui/screensparam/ControlMainScreens.h"
#include "screencore/ui/shop/CoinFlight.h"
#include "screencore/ui/shop/ShopItem.h"

namespace tt {

void ShopScreen::Describe(FieldTable<ShopScreen>& t) {
    t.Field("itemAds", &ShopScreen::itemAds);
    t.Field("itemsPacks", &ShopScreen::itemsPacks);
    t.Field("packsEndY", &ShopScreen::packsEndY);
    t.Field("flyIconFree", &ShopScreen::flyIconFree);
    t.Field("normFreeState", &ShopScreen::normFreeState);
    t.Field("timerFreeState", &ShopScreen::timerFreeState);
    t.Field("timerRewardText", &ShopScreen::timerRewardText);
    t.Field("addCountForAdsFree", &ShopScreen::addCountForAdsFree);
    t.Field("freeButton", &ShopScreen::freeButton);
}

void ShopScreen::Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player,
                           TutorialController* tutorial) {
    BaseScreen::Construct(root, data, player);
    tutorial_ = tutorial;
}

void ShopScreen::InitParam(const std::shared_ptr<IScreenParam>& param) {
    BlurBackScreen::InitParam(param);
    control_ = std::dynamic_pointer_cast<ControlMainScreens>(param);
    if (!control_) return;
    // The flag is set before the animation starts, so raising onClose again cannot start a second
    // close.
    Connections().Add(control_->onClose.Subscribe([this] {
        if (isClosing_) return;
        isClosing_ = true;
        AnimateClose();
    }));
}

void ShopScreen::InitScreen() {
    BlurBackScreen::InitScreen();
    ads_ = player_ ? player_->FindOneEntity<AdsEntity>() : nullptr;
    // Must be read before UpdateAdsState runs: it tells ads that were already off, where the
    // layout jumps at once, from ads turned off while the shop is open, where it animates.
    initDisableAds_ = ads_ && ads_->IsDisableAds();
    UpdateAdsState();
    if (ads_) {
        Connections().Add(ads_->onDisableAds.Subscribe([this] { UpdateAdsState(); }));
        Connections().Add(ads_->onTickRewardTime.Subscribe([this](std::int64_t left) {
            for (Text* text : timerRewardText)
                if (text) text->SetText(CoreUtil::Instance().FormatTimePoint(left));
        }));
        Connections().Add(ads_->onCompleteRewardTime.Subscribe([this] { UpdateFreeState(); }));
        for (Text* text : addCountForAdsFree)
            if (text) text->SetText(fmt::format("+{}", FormatDigits::Format(ads_->Reward(), true, 5)));
    }
    if (freeButton) Connections().Add(freeButton->onClick.Subscribe([this] { AddGoldForAds(); }));
    // The subscriptions report later changes only, so the first state is set by hand.
    UpdateFreeState();
}

void ShopScreen::UpdateAdsState() {
    const bool disabled = ads_ && ads_->IsDisableAds();
    if (itemAds) itemAds->IsLockBuy = disabled;
    if (!disabled) return;
    if (initDisableAds_) {
        if (itemAds) itemAds->GetGameObject().SetActive(false);
        // Only the top edge moves; x keeps its present value.
        if (itemsPacks) itemsPacks->SetOffsetMax({itemsPacks->OffsetMax().x, packsEndY});
        return;
    }
    // Removed while the shop is open: the tile stays a moment, then the packs take its place.
    if (isMovingPacks_) return;
    // A second onDisableAds during the delay finds this set and does not queue another move.
    isMovingPacks_ = true;
    BlockInput(true);
    RunAfter(this, MovePacksDelay, [this] {
        if (itemAds) itemAds->GetGameObject().SetActive(false);
        // From here on UpdateAdsState takes the immediate branch, so the move is not animated
        // twice.
        initDisableAds_ = true;
        // With no packs there is no tween to end the move, so the input block is lifted here.
        if (!itemsPacks) return CompleteAnimationMovePacks();
        Tweens::OffsetMax(*itemsPacks, {itemsPacks->OffsetMax().x, packsEndY}, 0.4f)
            .SetEase(Ease::OutCubic)
            .OnComplete([this] { CompleteAnimationMovePacks(); });
    });
}

void ShopScreen::CompleteAnimationMovePacks() {
    isMovingPacks_ = false;
    BlockInput(false);
}

void ShopScreen::UpdateFreeState() {
    // Without an AdsEntity this is false, and the normal state is shown.
    const bool waiting = ads_ && ads_->IsRunRewardTime();
    if (timerFreeState) timerFreeState->SetActive(waiting);
    if (normFreeState) normFreeState->SetActive(!waiting);
}

void ShopScreen::AddGoldForAds() {
    if (!ads_ || ads_->IsRunRewardTime()) return;
    // A reward that is already available is paid out without showing another ad.
    if (ads_->IsAvailableRewardGet()) return GetRewardFreeAds();
    // The ad can outlast this screen, so the callback checks the object reference before it
    // touches any member.
    ads_->ShowRewardWithPlace(
        [this, alive = ObjectRef(&GetGameObject())] {
            if (!alive) return;
            ads_->SetAvailableRewardGet();
            UpdateFreeState();
            GetRewardFreeAds();
        },
        FreeGoldPlace, [] { log::Info("Shop: the free-coins video was not shown"); });
}

void ShopScreen::GetRewardFreeAds() {
    if (!ads_) return;
    // Granted before the coins fly, so the reward does not depend on the animation reaching its
    // end.
    ads_->AddReward();
    UpdateFreeState();
    // The video's coins fly from the free-coins button to the counter.
    isFlyingFree_ = true;
    BlockInput(true);
    CoinFlight::Fly(flyIconFree, CoinFlight::FindFlyTarget(), Connections().Guard([this] {
        isFlyingFree_ = false;
        BlockInput(false);
    }));
}

void ShopScreen::BlockInput(bool isBlock) {
    if (tutorial_) tutorial_->BlockInput(isBlock);
}

void ShopScreen::OnDestroy() {
    // An animation cut off by the screen's end may not reach its own unblock, which would leave
    // input blocked.
    if (isMovingPacks_ || isFlyingFree_) BlockInput(false);
    BlurBackScreen::OnDestroy();
}

}  // namespace tt
