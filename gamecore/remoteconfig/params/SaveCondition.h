#pragma once
#include <map>
#include <string>

#include "gamecore/remoteconfig/params/FirebaseParam.h"

namespace tt {

// The conditional values of one parameter, kept from a loaded template while it is rebuilt.
struct SaveCondition {
    std::string NameParam;
    std::map<std::string, ParamValue> ConditionalValues;
};

}  // namespace tt
