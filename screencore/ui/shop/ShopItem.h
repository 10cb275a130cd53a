#pragma once
// One pack tile of the shop: the pack's coins and its store price; pressed, it buys the pack
// through the store (with the wait and error popups) and, once bought, coins fly from the tile to
// the coin counter. A press while its purchase runs, or while the tile is locked, does nothing.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "gamecore/data/EnumID.h"
#include "gamecore/data/PackReal.h"
#include "gamecore/util/purchasing/ShopUtil.h"

namespace tt {

template <typename T>
class FieldTable;
class AudioManager;
class Button;
class GamePlayer;
class MainGameData;
class RectTransform;
class Text;
class TutorialController;

class ShopItem : public Component {
public:
    static void Describe(FieldTable<ShopItem>& table);
    void Construct(MainGameData* data, GamePlayer* player, ShopUtil* shopUtil, AudioManager* audioManager,
                   TutorialController* tutorial);

    Text* priceText = nullptr;
    std::vector<Text*> countText;
    EnumID packType;
    RectTransform* flyIcon = nullptr;
    GameObject* stateNorm = nullptr;
    GameObject* stateEnough = nullptr;
    std::string countPrefix;
    bool isLockSetFrame = false;
    Button* button = nullptr;

    // The coins of a purchase have arrived at the counter.
    Event<> onCompleteFly;

    void BuyProduct();
    void SetEnoughState();
    bool IsLockBuy = false;
    EnumID PackType() const { return packType; }
    // The pack's coins; 0 before the tile started.
    int ValueReward() const { return product_.ValueReward(); }
    const PackReal& Product() const { return product_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();
    void Complete();
    void FlyCoins();

    MainGameData* data_ = nullptr;
    GamePlayer* player_ = nullptr;
    ShopUtil* shop_ = nullptr;
    AudioManager* audioManager_ = nullptr;
    TutorialController* tutorial_ = nullptr;
    PackReal product_;
    bool isWaiting_ = false;
    bool isFlying_ = false;
};

}  // namespace tt
