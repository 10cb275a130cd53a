/*
 * Keeps the strip, the lifted rectangles and the banner ad in step with the ads entity. Refresh
 * works out whether the area shows and gives the same answer to Lift, while OnEnable and OnDisable
 * drive the ad itself. Construct must come before Awake, which subscribes to the entity it finds.
 */
#include "screencore/ui/components/BannerUI.h"

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gamecore/data/MainGameData.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/util/purchasing/MainPurchaseAction.h"
#include "gamecore/util/purchasing/ShopUtil.h"
#include "screencore/ui/shop/PurchaseFlow.h"

namespace tt {

void BannerUI::Describe(FieldTable<BannerUI>& t) {
    t.Field("inner", &BannerUI::inner);
    t.Field("lifted", &BannerUI::lifted);
    t.Field("height", &BannerUI::height);
    t.Field("disableAdsButton", &BannerUI::disableAdsButton);
    t.Field("isOverBanner", &BannerUI::isOverBanner);
}

void BannerUI::Construct(GamePlayer* player, ShopUtil* shopUtil, MainGameData* data) {
    ads_ = player ? player->FindOneEntity<AdsEntity>() : nullptr;
    shop_ = shopUtil;
    data_ = data;
}

void BannerUI::Awake() {
    if (ads_) Connections().Add(ads_->onDisableAds.Subscribe([this] { Refresh(); }));
    if (disableAdsButton) Connections().Add(disableAdsButton->onClick.Subscribe([this] { DisableAds(); }));
    Refresh();
}

void BannerUI::DisableAds() {
    if (isBuying_) return;
    const PackReal* pack =
        data_ ? data_->GetShopData()->GetPackByType(MainPurchaseAction::NoAds, false) : nullptr;
    const std::string productId = pack ? pack->ProductId() : std::string();
    isBuying_ = true;
    PurchaseFlow::Run(
        *this,
        [this, productId](EndBuying answer) {
            // A missing shop, data or pack is answered as an error inside the flow rather than by
            // an early return, so it takes the same path as a failed purchase.
            if (!shop_ || productId.empty()) return answer(EndBuyType::Error);
            shop_->BuyProduct(productId, std::move(answer));
        },
        true,
        [this](EndBuyType) {
            isBuying_ = false;
            Refresh();
        });
}

void BannerUI::OnEnable() {
    if (!ads_ || isOverBanner) return;
    // Read before ShowBanner, or OnDisable could not tell a banner that was already up from its
    // own.
    wasShowing_ = ads_->IsBannerShowed();
    ads_->ShowBanner();
}

void BannerUI::OnDisable() {
    if (ads_ && !isOverBanner && !wasShowing_) ads_->HideBanner();
}

void BannerUI::Refresh() {
    const bool shown = ads_ && !ads_->IsDisableAds() && (!isOverBanner || ads_->IsBannerShowed());
    if (inner) inner->SetActive(shown);
    Lift(shown);
}

void BannerUI::Lift(bool up) {
    // Offsets are added, not set, so a repeat must be ignored: with height 100, two lifts in a row
    // would move everything by 200.
    if (up == isLifted_) return;
    isLifted_ = up;
    const float by = up ? height : -height;
    for (RectTransform* rect : lifted) {
        if (!rect) continue;
        // A rectangle stretched up and down gives up its bottom; any other moves whole.
        if (rect->AnchorMin().y != rect->AnchorMax().y) {
            // Raising only the lower offset by 100 makes the rectangle 100 shorter and leaves its
            // top edge in place.
            rect->SetOffsetMin(rect->OffsetMin() + Vec2{0, by});
        } else {
            rect->SetAnchoredPosition(rect->AnchoredPosition() + Vec2{0, by});
        }
    }
}

}  // namespace tt
