#pragma once
// Base of a booster button on the in-level interface. It shows whether the booster is locked (and
// from which level it opens), how many the player owns, or that one can be bought; a tap uses one
// (the effect first, then the count goes down and "activate_bonus" is sent), or, with none left,
// offers to buy one. Buttons whose booster cannot act right now refuse the tap with a shake and
// keep the count.
//
// A booster stays locked until its tutorial unlocks it (at the level `lockLevel` of its definition
// names, 0-based) and grants one to try; the lock shows that level.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ObjectRef.h"
#include "gamecore/data/EnumID.h"
#include "hiddenobject/loader/LocationManager.h"

namespace tt {

template <typename T>
class FieldTable;
class BonusEntity;

class Button;
class GameObject;
class GamePlayer;
class HiddenGameEntity;
class IBonusSlotRow;
class Image;
class Location;
class LocalizedText;
class Text;
struct BonusDataElement;
struct BonusState;

class BonusActivator : public Component {
public:
    static void Describe(FieldTable<BonusActivator>& table);

    BonusActivator();
    ~BonusActivator() override;

    // Template fields; every one may be left out.
    Text* priceText = nullptr;
    Text* countText = nullptr;
    Text* nameText = nullptr;
    LocalizedText* lockLevelText = nullptr;  // one number: the level it opens at
    GameObject* lockState = nullptr;
    GameObject* normBack = nullptr;
    GameObject* counter = nullptr;
    GameObject* disableBack = nullptr;
    GameObject* buyState = nullptr;  // shown instead of the counter when none is left
    Image* icon = nullptr;
    GameObject* iconLock = nullptr;
    Button* button = nullptr;  // the button on this object when not set

    void Construct(GamePlayer* player, LocationManager* locationManager);
    // The level the booster acts on, for a button outside the in-level screen (tests): the
    // location and the slot row. Without it they are the location on show and the slot row of
    // the in-level screen above the button.
    void SetLevel(Location* location, IBonusSlotRow* slotRow);

    // The tap.
    void OnClick();
    void UpdateCountBonus();
    void SetLockByLevel(bool lock);
    void SetDisable(bool disable);

    virtual int CountBonus() const;
    virtual bool CanActivateBonus() { return true; }
    virtual EnumID BonusType() const = 0;

    bool IsDisabled() const { return disabled_; }
    bool IsLocked() const;
    BonusState* State() const;
    const BonusDataElement* Bonus() const;

protected:
    void Start() override;
    void OnDestroy() override;

    virtual void OnStartBonus() {}
    virtual void OnDestroyBonus() {}
    // With none left: buy one for coins.
    virtual void BuyBonusProcess();
    virtual void Activate() = 0;

    Location* CurrentLocation() const;
    IBonusSlotRow* SlotRow() const;
    // A short shake: the tap was seen but the booster cannot act now.
    void Refuse();

    GamePlayer* player = nullptr;
    BonusEntity* bonusEntity = nullptr;
    HiddenGameEntity* hiddenEntity = nullptr;
    LocationManager* locationManager = nullptr;

private:
    bool disabled_ = false;
    Location* location_ = nullptr;
    IBonusSlotRow* slotRow_ = nullptr;
    bool isLevelSet_ = false;
    mutable std::unique_ptr<IBonusSlotRow> screenRow_;
    Tween shake_;
};

}  // namespace tt
