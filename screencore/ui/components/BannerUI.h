#pragma once
// The banner area of a screen: while ads are not removed, `inner` (the strip the banner ad covers)
// shows and the `lifted` rectangles move up by `height` canvas units to make room for it. While the
// area is active the banner ad shows; when it goes it hides the banner again, unless the banner was
// already showing before (another screen put it up). Removing ads hides both at once. Its button
// (`disableAdsButton`) buys the shop's no-ads pack through the store, with the wait and error popups.
// With `isOverBanner` it belongs to a screen shown over another screen's banner (the shop over the
// home screen, whose tabs the banner lifts): it never shows or hides the banner itself and lifts its
// rectangles only while that banner is up, so they keep above the lifted tabs.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace tt {

template <typename T>
class FieldTable;
class AdsEntity;
class Button;
class GameObject;
class GamePlayer;
class MainGameData;
class RectTransform;
class ShopUtil;

class BannerUI : public Component {
public:
    static void Describe(FieldTable<BannerUI>& table);

    void Construct(GamePlayer* player, ShopUtil* shopUtil, MainGameData* data);

    GameObject* inner = nullptr;
    std::vector<RectTransform*> lifted;
    float height = 100;
    Button* disableAdsButton = nullptr;
    bool isOverBanner = false;

    // Shows or hides the area as the ads entity says.
    void Refresh();
    // Buys the ad removal; a press while that purchase runs does nothing.
    void DisableAds();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Lift(bool up);

    AdsEntity* ads_ = nullptr;
    ShopUtil* shop_ = nullptr;
    MainGameData* data_ = nullptr;
    bool isBuying_ = false;
    bool wasShowing_ = false;
    bool isLifted_ = false;
};

}  // namespace tt
