#pragma once
// "Not enough coins": the packs of the shop with the first one that covers the missing coins
// highlighted. Buying a pack up to that one closes the popup once its coins have arrived.
#include <memory>
#include <vector>

#include "gamecore/screensystem/MenuScreen.h"

namespace tt {

template <typename T>
class FieldTable;
class Button;
class NotEnoughMoneyParam;
class ShopItem;
class LocalizedText;

class NotEnoughMoneyScreen : public MenuScreen {
public:
    static void Describe(FieldTable<NotEnoughMoneyScreen>& table);

    std::vector<ShopItem*> shopItems;
    LocalizedText* missingText = nullptr;  // "You need {0} more coins"
    Button* closeButton = nullptr;

    void InitParam(const std::shared_ptr<IScreenParam>& param) override;
    void InitScreen() override;
    int PriceBuy() const { return priceBuy_; }
    // The tile highlighted for the missing coins; none when no pack covers them.
    ShopItem* EnoughItem() const { return enough_; }

private:
    int priceBuy_ = 0;
    ShopItem* enough_ = nullptr;
    bool isClosing_ = false;
};

}  // namespace tt
