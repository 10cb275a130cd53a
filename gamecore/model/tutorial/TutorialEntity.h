/*
 * Holds where a tutorial stands: the current step, the completion and two flags, changed by
 * setters and carried by the save methods. The analytics name and the kind come from InjectData
 * and are not among the values saved here, so a restored entity needs its data injected as well.
 */
#pragma once
// The saved progress of one tutorial graph.
#include <string>

#include "gamecore/data/EnumID.h"
#include "gamecore/model/GameEntity.h"

namespace tt {

class TutorialEntity : public GameEntity {
public:
    void InjectData(const IGameEntityData& data) override;
    void ProcessSave(SaveItemsGroup& group) override;
    void ProcessRestore(SaveItemsGroup& group) override;

    void SetCurrentStep(const std::string& step) { currentStepGuid_ = step; }
    void ActivateArrowPoint(bool flag) { isActivateArrowPoint_ = flag; }
    void SetWorkProcess(bool flag) { processWork_ = flag; }
    // One way only: no setter clears the flag, and just ProcessRestore can make it false again.
    void CompleteTutorial() { isComplete_ = true; }

    const std::string& CurrentStep() const { return currentStepGuid_; }
    bool IsComplete() const { return isComplete_; }
    bool IsActivateArrowPoint() const { return isActivateArrowPoint_; }
    bool ProcessWork() const { return processWork_; }
    const std::string& AnalyticId() const { return analyticId_; }

private:
    std::string currentStepGuid_;
    bool isComplete_ = false;
    bool isActivateArrowPoint_ = false;
    std::string analyticId_;
    EnumID typeTutor_;
    bool processWork_ = false;
};

}  // namespace tt
