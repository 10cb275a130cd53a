/*
 * Gathers the parameters of one group by name.
 */
#pragma once
#include <map>
#include <string>

#include "gamecore/remoteconfig/params/FirebaseParam.h"

namespace tt {

struct FirebaseParamGroup {
    std::string description;
    std::map<std::string, FirebaseParam> parameters;

    // A null `conditions` keeps the conditional values that `param` came with. A parameter already
    // stored under the same name is replaced.
    void AddParam(const std::string& nameParam, FirebaseParam param, const std::string& descriptionParam,
                  const std::map<std::string, ParamValue>* conditions) {
        param.description = descriptionParam;
        if (conditions) param.conditionalValues = *conditions;
        parameters[nameParam] = std::move(param);
    }
};

}  // namespace tt
