#pragma once
// The shop tab of the home screen: the coin packs (a list that scrolls when the window is shorter
// than it), the ad removal (gone once ads are off; the packs then move up into its place) and free
// coins for a rewarded ad on a cooldown. The home screen sends it away through the shared
// ControlMainScreens.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "gamecore/screensystem/BlurBackScreen.h"

namespace tt {

template <typename T>
class FieldTable;
class AdsEntity;
class Button;
class ControlMainScreens;
class RectTransform;
class ShopItem;
class Text;
class TutorialController;

class ShopScreen : public BlurBackScreen {
public:
    // The rewarded-ad place of the free coins.
    static constexpr EnumID FreeGoldPlace{1003};
    static constexpr double MovePacksDelay = 2.5;

    static void Describe(FieldTable<ShopScreen>& table);
    void Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player, TutorialController* tutorial);

    ShopItem* itemAds = nullptr;
    // The scrolling window of the packs: its top edge rises to `packsEndY` once the ad removal is
    // gone, its bottom stays above the coin counter.
    RectTransform* itemsPacks = nullptr;
    float packsEndY = 0;
    RectTransform* flyIconFree = nullptr;
    GameObject* normFreeState = nullptr;
    GameObject* timerFreeState = nullptr;
    std::vector<Text*> timerRewardText;
    std::vector<Text*> addCountForAdsFree;
    Button* freeButton = nullptr;

    void InitParam(const std::shared_ptr<IScreenParam>& param) override;
    void InitScreen() override;

    void AddGoldForAds();
    void GetRewardFreeAds();
    void CompleteAnimationMovePacks();

protected:
    void OnDestroy() override;

private:
    void UpdateAdsState();
    void UpdateFreeState();
    void BlockInput(bool isBlock);

    TutorialController* tutorial_ = nullptr;
    AdsEntity* ads_ = nullptr;
    std::shared_ptr<ControlMainScreens> control_;
    bool initDisableAds_ = false;
    bool isClosing_ = false;
    bool isMovingPacks_ = false;
    bool isFlyingFree_ = false;
};

}  // namespace tt
