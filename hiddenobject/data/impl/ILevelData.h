#pragma once

namespace tt {

// A level as the level flow sees it: its id and its duration in seconds.
class ILevelData {
public:
    virtual ~ILevelData() = default;
    virtual int Id() const = 0;
    virtual int Time() const = 0;
};

}  // namespace tt
