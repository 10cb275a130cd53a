#pragma once
// The saved part of one timed action. In the save each record is one JSON object with the members
// "name", "delay", "is_rep", "time_left", "is_add_tlft", "other", in this order.
#include <cstdint>
#include <memory>

#include "gamecore/saves/SaveJson.h"

namespace tt {

// The argument the starter of an action passes to its callbacks (null for none). After a restore
// it is the value read back from the save.
using ActionData = std::shared_ptr<const SaveJson>;

struct SaveItemRun {
    std::uint8_t NameAction = 0;
    float DelayTime = 0;  // period, milliseconds
    bool IsRepeat = false;
    float TimeLeft = 0;  // milliseconds left at the last tick
    bool IsAddTimeLeftOnRestore = false;
    ActionData OtherData;
};

void to_json(SaveJson& json, const SaveItemRun& run);
// Missing members keep their defaults.
void from_json(const SaveJson& json, SaveItemRun& run);

}  // namespace tt
