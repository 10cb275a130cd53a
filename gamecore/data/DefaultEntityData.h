#pragma once
#include <cstdint>
#include <string>

#include "gamecore/data/impl/IBaseJsonValueInterface.h"
#include "gamecore/model/impl/IGameEntityData.h"

namespace tt {

// The switch of a packaged record; the records whose interface has IsDisableAccept answer it from here.
class DefaultSwitchData : public virtual IBaseJsonValueInterface {
public:
    bool isDisableAccept = false;

    bool IsDisableAccept() const override { return isDisableAccept; }
};

// Identity fields shared by the packaged entity records, which answer Id and NameEntity from them.
class DefaultEntityData : public DefaultSwitchData, public virtual IGameEntityData {
public:
    std::int32_t idEntity = 0;
    std::string nameEntity;

    std::int32_t Id() const override { return idEntity; }
    std::string NameEntity() const override { return nameEntity; }
    std::int32_t ID() const { return idEntity; }
    void SetId(std::int32_t id) { idEntity = id; }
};

// The JSON fields of the bases, read by the records' own field lists first.
template <typename V>
void VisitFields(V& v, DefaultSwitchData& r) {
    v("isDisableAccept", r.isDisableAccept);
}

template <typename V>
void VisitFields(V& v, DefaultEntityData& r) {
    v("idEntity", r.idEntity);
    v("nameEntity", r.nameEntity);
    VisitFields(v, static_cast<DefaultSwitchData&>(r));
}

}  // namespace tt
