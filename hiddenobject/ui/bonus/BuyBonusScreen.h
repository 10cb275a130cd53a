#pragma once
// The popup that sells one booster for coins, opened by a booster button with none left. Buying
// adds the booster and closes it; without enough coins it says so and opens the coin offer (when
// the game has one) with the coins missing.
// Closing lets the level timer run again.
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "gamecore/screensystem/MenuScreen.h"

namespace tt {

template <typename T>
class FieldTable;
class AssetDatabase;
class BonusEntity;
class BuyBonusParam;
class Button;
class Image;
class LocalizedText;
class Text;

class BuyBonusScreen : public MenuScreen {
public:
    static void Describe(FieldTable<BuyBonusScreen>& table);

    Image* iconBonus = nullptr;
    std::vector<Text*> nameTexts;
    Text* priceText = nullptr;
    Text* countAddText = nullptr;
    LocalizedText* descriptionText = nullptr;  // shows the text key of the name + "_desc"
    Text* coinsText = nullptr;                 // the coins the player has
    GameObject* notEnough = nullptr;           // shown after a purchase failed for want of coins
    Button* buyButton = nullptr;
    Button* closeButton = nullptr;

    void Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player, AudioManager* audioManager,
                   AssetDatabase* assets);

    void InitParam(const std::shared_ptr<IScreenParam>& param) override;
    void InitScreen() override;
    void OnClose() override;

    // True when bought (the popup closes).
    bool BuyBonus();

private:
    void ShowCoins();

    AssetDatabase* assets_ = nullptr;
    std::shared_ptr<BuyBonusParam> buyBonusParam_;
    BonusEntity* bonusEntity_ = nullptr;
    bool isClosing_ = false;
    Tween shake_;
};

}  // namespace tt
