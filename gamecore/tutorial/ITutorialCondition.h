#pragma once
// A start condition of the tutorials of one kind: the game registers one per kind with the
// controller, and a tutorial of that kind may start while its condition holds.
#include "gamecore/data/EnumID.h"

namespace tt {

class TutorialController;

class ITutorialCondition {
public:
    virtual ~ITutorialCondition() = default;
    // The tutorial kind this condition starts.
    virtual EnumID GetTypeTutorial() const = 0;
    virtual bool DoCondition(TutorialController& controller) = 0;
};

}  // namespace tt
