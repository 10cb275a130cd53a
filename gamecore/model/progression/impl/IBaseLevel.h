#pragma once
#include "gamecore/model/progression/Difficulty.h"

namespace tt {

// What the progression entity needs of a level: its difficulty and the coins prepared for a win.
class IBaseLevel {
public:
    virtual ~IBaseLevel() = default;
    virtual Difficulty GetDifficulty() const = 0;
    virtual int GoldForWin() const = 0;
};

}  // namespace tt
