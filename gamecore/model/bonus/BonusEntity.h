#pragma once
// The player's boosters: one state per booster definition, buying with coins and grants.
#include <vector>

#include "engine/core/Event.h"
#include "gamecore/model/GameEntity.h"
#include "gamecore/model/bonus/BonusDataElement.h"
#include "gamecore/model/bonus/BonusState.h"

namespace tt {

class BonusEntity : public GameEntity {
public:
    static constexpr const char* BonusStatesKey = "bonus_states";

    Event<> onUpdateBonusState;

    void InjectData(const IGameEntityData& data) override;
    void ProcessSave(SaveItemsGroup& group) override;
    void ProcessRestore(SaveItemsGroup& group) override;
    // After every restore: one state per definition, in definition order; counts and unlocked
    // flags carry over by kind when the definitions changed.
    void FirstInitSave() override;

    BonusState* GetBonusStateByType(EnumID type);
    const BonusDataElement* GetBonusByType(EnumID type) const;
    // Granted boosters until the game closes.
    void AddBonusTemptCount(EnumID type);
    void AddBonusCount(EnumID type, bool isUpdate);
    // Takes the price in coins and adds one purchase; false (nothing changes) without enough coins.
    bool BuyBonus(EnumID type);
    void UpdateBonusState() { onUpdateBonusState.Invoke(); }

    const std::vector<BonusState>& BonusStates() const { return bonusStates_; }
    const std::vector<BonusDataElement>& Bonuses() const { return bonuses_; }

private:
    std::vector<BonusState> bonusStates_;
    std::vector<BonusDataElement> bonuses_;
};

}  // namespace tt
