/*
 * Keeps the player's booster states lined up with the booster definitions. InjectData supplies the
 * definitions, ProcessRestore loads the states, and FirstInitSave then matches the two by type.
 * Grants and purchases look up both sides and change a count only when both exist.
 */
#include "gamecore/model/bonus/BonusEntity.h"

#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/bonus/impl/IBonusData.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/saves/SaveItemLists.h"
#include "gamecore/saves/SaveItemsGroup.h"

namespace tt {

void BonusEntity::InjectData(const IGameEntityData& data) {
    GameEntity::InjectData(data);
    // The list is copied, so later changes to the data object have no effect here until it is
    // injected again.
    if (const auto* bonusData = dynamic_cast<const IBonusData*>(&data)) bonuses_ = bonusData->Bonuses();
}

void BonusEntity::ProcessSave(SaveItemsGroup& group) {
    GameEntity::ProcessSave(group);
    group.GetItem(BonusStatesKey, true)->SetValue(bonusStates_);
}

void BonusEntity::ProcessRestore(SaveItemsGroup& group) {
    GameEntity::ProcessRestore(group);
    bonusStates_ = group.GetItem(BonusStatesKey, true)->GetListObject<BonusState>();
}

void BonusEntity::FirstInitSave() {
    GameEntity::FirstInitSave();
    // The size comparison also keeps the indexing below within both lists.
    bool matches = bonusStates_.size() == bonuses_.size();
    for (std::size_t i = 0; matches && i < bonuses_.size(); ++i) {
        matches = bonusStates_[i].bonusType == bonuses_[i].bonusType;
    }
    if (matches) return;
    std::vector<BonusState> rebuilt;
    rebuilt.reserve(bonuses_.size());
    for (const BonusDataElement& definition : bonuses_) {
        BonusState state;
        // The old list is searched here, so it must stay intact until the loop ends. Saved states
        // A, B with definitions B, C give B with its counts and a fresh C, while A is dropped.
        if (const BonusState* old = GetBonusStateByType(definition.bonusType)) state = *old;
        state.bonusType = definition.bonusType;
        rebuilt.push_back(state);
    }
    bonusStates_ = std::move(rebuilt);
}

BonusState* BonusEntity::GetBonusStateByType(EnumID type) {
    for (BonusState& state : bonusStates_) {
        if (state.bonusType == type) return &state;
    }
    return nullptr;
}

const BonusDataElement* BonusEntity::GetBonusByType(EnumID type) const {
    for (const BonusDataElement& definition : bonuses_) {
        if (definition.bonusType == type) return &definition;
    }
    return nullptr;
}

void BonusEntity::AddBonusTemptCount(EnumID type) {
    BonusState* state = GetBonusStateByType(type);
    const BonusDataElement* definition = GetBonusByType(type);
    if (state && definition) state->AddTempCount(definition->countAdd);
    // Listeners are told even when the type was unknown and nothing changed.
    onUpdateBonusState.Invoke();
}

void BonusEntity::AddBonusCount(EnumID type, bool isUpdate) {
    BonusState* state = GetBonusStateByType(type);
    const BonusDataElement* definition = GetBonusByType(type);
    if (state && definition) state->AddCount(definition->countAdd);
    if (isUpdate) onUpdateBonusState.Invoke();
}

bool BonusEntity::BuyBonus(EnumID type) {
    const BonusDataElement* definition = GetBonusByType(type);
    // Both lookups come before the payment, because AddBonusCount silently skips a type that lacks
    // either one.
    if (!definition || !GetBonusStateByType(type)) return false;
    const mpz_class price(definition->price);
    if (player->GetValue(CurrencyTypeReserved::GoldReserved, -1) < price) return false;
    player->Decrement(price, CurrencyTypeReserved::GoldReserved, -1);
    // No update event is raised for a purchase; UpdateBonusState lets the caller raise it.
    AddBonusCount(type, false);
    player->SendEvent("buy_bonus", {{"name", type.ToString()}}, false);
    return true;
}

}  // namespace tt
