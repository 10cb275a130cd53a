/*
 * Runs a booster button from the player's bonus state: a tap is ignored, buys, is refused or
 * activates, depending on lock, count and whether the booster can act. Construct must come before
 * Start, which fetches the entities, fills the texts and then calls OnStartBonus for the derived
 * class. Every change of count, lock or disabled flag goes through UpdateCountBonus, which sets
 * all the button's looks again. Derived classes supply the type and the effect, and reach the
 * level through CurrentLocation and SlotRow.
 */
#include "hiddenobject/ui/bonus/BonusActivator.h"

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamecore/localization/LocaleData.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/bonus/BonusEntity.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/ui/LocalizedText.h"
#include "gamecore/util/FormatDigits.h"
#include "hiddenobject/loader/LocationManager.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/MainGameScreen.h"
#include "hiddenobject/ui/bonus/IBonusSlotRow.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/screensparam/NotEnoughMoneyParam.h"

namespace tt {
namespace {

// The slot row of the in-level screen.
class ScreenSlotRow final : public IBonusSlotRow {
public:
    // Keeps only a reference, so the screen has to outlive this adapter.
    explicit ScreenSlotRow(const MainGameScreen& screen) : screen_(screen) {}
    std::vector<SlotContent> Row() const override { return screen_.Row(); }
    bool IsSlotUpdateBusy() const override { return screen_.IsSlotUpdateBusy(); }

private:
    const MainGameScreen& screen_;
};

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void BonusActivator::Describe(FieldTable<BonusActivator>& t) {
    t.Field("priceText", &BonusActivator::priceText);
    t.Field("countText", &BonusActivator::countText);
    t.Field("nameText", &BonusActivator::nameText);
    t.Field("lockLevelText", &BonusActivator::lockLevelText);
    t.Field("lockState", &BonusActivator::lockState);
    t.Field("normBack", &BonusActivator::normBack);
    t.Field("counter", &BonusActivator::counter);
    t.Field("disableBack", &BonusActivator::disableBack);
    t.Field("buyState", &BonusActivator::buyState);
    t.Field("icon", &BonusActivator::icon);
    t.Field("iconLock", &BonusActivator::iconLock);
    t.Field("button", &BonusActivator::button);
}

// Both are defined here because the header only forward-declares IBonusSlotRow, and the unique_ptr
// member needs the complete type to delete it.
BonusActivator::BonusActivator() = default;
BonusActivator::~BonusActivator() = default;

void BonusActivator::Construct(GamePlayer* p, LocationManager* manager) {
    player = p;
    locationManager = manager;
}

// Once this is called, even null arguments are final: the lookups no longer fall back to the
// loaded location or the parent screen.
void BonusActivator::SetLevel(Location* levelLocation, IBonusSlotRow* levelRow) {
    location_ = levelLocation;
    slotRow_ = levelRow;
    isLevelSet_ = true;
}

Location* BonusActivator::CurrentLocation() const {
    if (isLevelSet_) return location_;
    return locationManager && locationManager->IsLocationLoaded() ? locationManager->CurrentLocation()
                                                                  : nullptr;
}

IBonusSlotRow* BonusActivator::SlotRow() const {
    if (isLevelSet_) return slotRow_;
    // The adapter is made on first use and kept. If no in-level screen is found above the button,
    // nothing is stored, so the next call searches again and this one returns null.
    if (!screenRow_) {
        if (const MainGameScreen* screen = GetGameObject().GetComponentInParent<MainGameScreen>()) {
            screenRow_ = std::make_unique<ScreenSlotRow>(*screen);
        }
    }
    return screenRow_.get();
}

BonusState* BonusActivator::State() const {
    return bonusEntity ? bonusEntity->GetBonusStateByType(BonusType()) : nullptr;
}

const BonusDataElement* BonusActivator::Bonus() const {
    return bonusEntity ? bonusEntity->GetBonusByType(BonusType()) : nullptr;
}

int BonusActivator::CountBonus() const {
    const BonusState* state = State();
    return state ? state->Count() : 0;
}

// A booster without a state, including before Start has fetched the entity, counts as locked, so
// OnClick does nothing with it.
bool BonusActivator::IsLocked() const {
    const BonusState* state = State();
    return !state || !state->isUnlock;
}

void BonusActivator::Start() {
    if (!button) button = GetGameObject().GetComponent<Button>();
    if (button) Connections().Add(button->onClick.Subscribe([this] { OnClick(); }));
    // Without a player the entities stay null and OnStartBonus is not called, so overrides of it
    // may use hiddenEntity unchecked.
    if (!player) return;
    bonusEntity = &player->GetOneEntity<BonusEntity>();
    hiddenEntity = &player->GetOneEntity<HiddenGameEntity>();
    if (const BonusDataElement* bonus = Bonus()) {
        if (priceText) priceText->SetText(FormatDigits::Format(bonus->price, true, 5));
        if (nameText) nameText->SetText(LocaleData::Instance().GetLocaleString(bonus->name));
    }
    Connections().Add(bonusEntity->onUpdateBonusState.Subscribe([this] { UpdateCountBonus(); }));
    UpdateCountBonus();
    OnStartBonus();
}

void BonusActivator::OnDestroy() {
    // This also runs when Start returned early for want of a player, so overrides have to check
    // the entity pointers themselves.
    OnDestroyBonus();
}

void BonusActivator::UpdateCountBonus() {
    if (IsLocked()) {
        SetLockByLevel(true);
        return;
    }
    // The lock look comes first because it also chooses the background; the count decides only
    // between counter and buy state. At count 0 the name is hidden as well.
    SetLockByLevel(false);
    // While it runs the button shows its countdown instead.
    const int count = CountBonus();
    Show(counter, count > 0 && !disabled_);
    Show(buyState, count <= 0 && !disabled_);
    if (nameText) nameText->GetGameObject().SetActive(count > 0);
    if (count > 0 && countText) countText->SetText(std::to_string(count));
}

void BonusActivator::SetLockByLevel(bool lock) {
    const BonusDataElement* bonus = Bonus();
    // The stored level is 0-based, so a lockLevel of 4 is shown as 5.
    if (lockLevelText && bonus) lockLevelText->SetValues({std::to_string(bonus->lockLevel + 1)});
    Show(lockState, lock);
    Show(iconLock, lock);
    if (icon) icon->GetGameObject().SetActive(!lock);
    Show(normBack, !lock && !disabled_);
    // A locked button hides these whatever the count or disabled flag says. After unlocking,
    // UpdateCountBonus brings back the counter or the buy state.
    if (lock) {
        Show(counter, false);
        Show(buyState, false);
        Show(disableBack, false);
    } else {
        Show(disableBack, disabled_);
    }
}

void BonusActivator::SetDisable(bool disable) {
    disabled_ = disable;
    UpdateCountBonus();
}

void BonusActivator::OnClick() {
    if (disabled_ || IsLocked()) return;
    if (CountBonus() <= 0) {
        BuyBonusProcess();
        return;
    }
    if (!CanActivateBonus()) {
        Refuse();
        return;
    }
    // A timed booster such as the compass disables the button inside Activate, which already
    // refreshes it with the old count. The second refresh, after the count drops, is what hides
    // the name when the last one is used.
    Activate();
    if (BonusState* state = State()) state->RemoveCount();
    UpdateCountBonus();
    if (player) player->SendEvent("activate_bonus", {{"name", BonusType().ToString()}}, false);
}

void BonusActivator::BuyBonusProcess() {
    const BonusDataElement* bonus = Bonus();
    if (!bonusEntity || !bonus) return;
    // A successful purchase only raises the count; using the booster takes another tap.
    if (bonusEntity->BuyBonus(BonusType())) {
        UpdateCountBonus();
        return;
    }
    // The shortfall is worked out in big integers, as the player's gold may not fit an int: price
    // 900 with 250 gold passes 650. A difference outside the int range is passed as 0.
    const mpz_class missing =
        mpz_class(bonus->price) - player->GetValue(CurrencyTypeReserved::GoldReserved, -1);
    ScreenHelper::ShowScreen(ScreenCoreIdentificator::NotEnoughMoney,
                             std::make_shared<NotEnoughMoneyParam>(
                                 false, missing.fits_sint_p() ? static_cast<int>(missing.get_si()) : 0));
}

void BonusActivator::Refuse() {
    // Taps during a shake are dropped, so shakes cannot pile up and leave the button tilted.
    if (shake_.IsActive()) return;
    Transform& t = GetTransform();
    t.SetLocalRotation(0);
    // Four yoyo loops of 0.06 seconds swing to 9 and back twice, 0.24 seconds in all. The even
    // number ends at rotation 0, and the callback sets it exactly.
    shake_ =
        Tweens::Rotate(t, 9, 0.06f).SetLoops(4, LoopType::Yoyo).OnComplete([&t] { t.SetLocalRotation(0); });
}

}  // namespace tt
