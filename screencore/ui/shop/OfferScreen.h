#pragma once
// The popup of one kind of offer (`offerTypeUse`): its name and texts, the sale price beside the
// price before the sale and the discount, and the time left. Buying goes through the store with the
// wait and error popups; the offer's goods are granted with the purchase (before it is saved), so
// here its coins only fly to the counter before the popup closes. The end of the offer closes the
// popup, unless a purchase is running.
#include <vector>

#include "gamecore/data/EnumID.h"
#include "gamecore/data/OfferProduct.h"
#include "gamecore/screensystem/MenuScreen.h"
#include "gamecore/util/purchasing/EndBuyType.h"

namespace tt {

template <typename T>
class FieldTable;
class Button;
class Image;
class LocalizedText;
class OfferEntity;
class RectTransform;
class ShopUtil;
class Text;
class TutorialController;

class OfferScreen : public MenuScreen {
public:
    static void Describe(FieldTable<OfferScreen>& table);
    void Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player, AudioManager* audioManager,
                   ShopUtil* shopUtil, TutorialController* tutorial);

    RectTransform* flyCrystal = nullptr;
    RectTransform* toFlyCrystal = nullptr;  // none: the coin counter of the open screens
    Image* iconOffer = nullptr;
    Text* priceText = nullptr;
    Text* nameOfferText = nullptr;
    Text* oldPriceText = nullptr;
    LocalizedText* discountValueText = nullptr;  // "-{0}%"
    LocalizedText* timeLeftText = nullptr;       // "Ends in {0}"
    std::vector<Text*> descriptionText;
    Text* rewardText = nullptr;  // the offer's coins
    EnumID offerTypeUse;
    Button* buyButton = nullptr;
    Button* closeButton = nullptr;

    void InitScreen() override;
    void BuyOffer();

    OfferEntity* Offer() const { return offer_; }
    // The sale in whole percent, halves to even (0.125 -> 12).
    static long DiscountPercent(float sale);

protected:
    void OnDestroy() override;

private:
    void Answer(EndBuyType result);
    void Close();

    OfferEntity* offer_ = nullptr;
    OfferProduct product_;
    ShopUtil* shopUtil_ = nullptr;
    TutorialController* tutorial_ = nullptr;
    bool isStartBuy_ = false;
    bool isBlocking_ = false;
    bool isClosing_ = false;
};

}  // namespace tt
