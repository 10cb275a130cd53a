/*
 * Joins the identity and switch of the base with the interface's listed fields in one service
 * record, visiting the base's part first.
 */
#pragma once
#include "gamecore/data/DefaultEntityData.h"
#include "gamecore/data/impl/IServiceParam.h"

namespace tt {

// Packaged service parameters (assets/data/service.json).
class ServiceData final : public DefaultSwitchData, public IServiceParam {
public:
    TT_SERVICE_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)
};

template <typename V>
void VisitFields(V& v, ServiceData& r) {
    VisitFields(v, static_cast<DefaultSwitchData&>(r));
    TT_SERVICE_FIELDS(TT_VISIT_FIELD, TT_NO_FIELD)
}

}  // namespace tt
