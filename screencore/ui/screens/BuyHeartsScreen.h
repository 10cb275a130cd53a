#pragma once
// The heart purchase popup: the hearts now and after a refill, the refill's price in coins, and
// (in the template with the ad choice, BuyHeartAds) the hearts a video gives. Without enough
// coins the refill opens the not-enough-coins screen with the missing amount. The title says the
// lives are out only when they are; with some left it offers more.
#include <memory>

#include "gamecore/screensystem/MenuScreen.h"

namespace tt {

template <typename T>
class FieldTable;
class AdsEntity;
class AssetDatabase;
class Button;
class LocalizedText;
class MainPlayEntity;
class RectTransform;
class Text;

class BuyHeartsScreen : public MenuScreen {
public:
    // The rewarded-ad place of the hearts video.
    static constexpr EnumID HeartsPlace{1004};
    // Title text keys: no heart left, and some left.
    static constexpr const char* TitleOutKey = "buy_hearts_title";
    static constexpr const char* TitleMoreKey = "buy_hearts_title_more";

    static void Describe(FieldTable<BuyHeartsScreen>& table);
    // The heart popup a player gets now: with the ad choice when a rewarded ad is ready.
    static void Open(GamePlayer* player);

    void Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player, AudioManager* audioManager,
                   AssetDatabase* assets);

    LocalizedText* titleText = nullptr;
    Text* heartsText = nullptr;
    Text* heartsAddText = nullptr;
    Text* priceHeartsText = nullptr;
    Text* heartsAddAdsText = nullptr;
    Button* buyButton = nullptr;
    Button* adsButton = nullptr;
    Button* closeButton = nullptr;

    void InitScreen() override;

    void BuyHearts();
    void BuyHeartsAds();

private:
    AssetDatabase* assets_ = nullptr;
    MainPlayEntity* progress_ = nullptr;
    AdsEntity* ads_ = nullptr;
    bool closing_ = false;
};

}  // namespace tt
