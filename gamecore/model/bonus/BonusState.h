#pragma once
#include <algorithm>

#include "gamecore/data/EnumID.h"
#include "gamecore/saves/SaveJson.h"

namespace tt {

// The player's state of one booster: owned boosters, boosters granted until the game closes
// (used first, never saved) and whether it is unlocked.
struct BonusState {
    int count = 0;
    int tempCount = 0;
    bool isFreeAdded = false;
    bool isUnlock = false;
    EnumID bonusType;

    int Count() const { return count + tempCount; }
    void AddCount(int n) { count += n; }
    void AddTempCount(int n) { tempCount += n; }
    void Unlock() { isUnlock = true; }
    void FreeAdded() { isFreeAdded = true; }
    void RemoveCount() {
        if (tempCount > 0) {
            --tempCount;
        } else {
            count = std::max(count - 1, 0);
        }
    }
};

// Saved as {"count", "isFreeAdded", "isUnlock", "bonusType": {"value"}}; the temporary count is
// not part of it.
void to_json(SaveJson& json, const BonusState& state);
void from_json(const SaveJson& json, BonusState& state);

}  // namespace tt
