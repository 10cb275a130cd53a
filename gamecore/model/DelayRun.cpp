/*
 * Turns the saved part of a timed action into JSON.
 */
#include "gamecore/model/DelayRun.h"

#include <nlohmann/json.hpp>

namespace tt {

SaveJson DelayRun::GetArrayValue() const {
    return SaveJson(Save);
}

}  // namespace tt
