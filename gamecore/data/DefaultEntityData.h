#pragma once
#include <cstdint>
#include <string>

namespace tt {

// Identity fields shared by the packaged entity records; the records answer Id, NameEntity and
// IsDisableAccept from them.
struct DefaultEntityData {
    std::int32_t idEntity = 0;
    std::string nameEntity;
    bool isDisableAccept = false;

    std::int32_t ID() const { return idEntity; }
    void SetId(std::int32_t id) { idEntity = id; }
};

}  // namespace tt
