/*
 * Converts a booster's state to and from its saved JSON object, with the type nested as an object
 * of its own.
 */
#include "gamecore/model/bonus/BonusState.h"

#include "gamecore/saves/SaveJsonRead.h"

namespace tt {

void to_json(SaveJson& json, const BonusState& state) {
    json = SaveJson{{"count", state.count},
                    {"isFreeAdded", state.isFreeAdded},
                    {"isUnlock", state.isUnlock},
                    {"bonusType", SaveJson{{"value", state.bonusType.value}}}};
}

void from_json(const SaveJson& json, BonusState& state) {
    // Resetting first means nothing of the earlier state survives, the temporary count included.
    state = BonusState{};
    ReadMember(json, "count", state.count);
    ReadMember(json, "isFreeAdded", state.isFreeAdded);
    ReadMember(json, "isUnlock", state.isUnlock);
    if (const auto it = json.find("bonusType"); it != json.end() && it->is_object()) {
        ReadMember(*it, "value", state.bonusType.value);
    }
}

}  // namespace tt
