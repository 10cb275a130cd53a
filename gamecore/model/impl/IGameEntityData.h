#pragma once
#include <cstdint>
#include <string>

namespace tt {

// The designer's record that configures one entity.
class IGameEntityData {
public:
    virtual ~IGameEntityData() = default;
    virtual std::int32_t Id() const = 0;
    virtual std::string NameEntity() const = 0;
};

}  // namespace tt
