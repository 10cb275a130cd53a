#pragma once

namespace tt {

// The common switch of remote records: when set, the packaged record is used instead.
class IBaseJsonValueInterface {
public:
    virtual ~IBaseJsonValueInterface() = default;
    virtual bool IsDisableAccept() const = 0;
};

}  // namespace tt
