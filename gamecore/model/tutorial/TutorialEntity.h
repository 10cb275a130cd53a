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

    void SetCurrentStep(const std::string& step) { currentStepGuid = step; }
    void ActivateArrowPoint(bool flag) { isActivateArrowPoint = flag; }
    void SetWorkProcess(bool flag) { processWork = flag; }
    void CompleteTutorial() { isComplete = true; }

    const std::string& CurrentStep() const { return currentStepGuid; }
    bool IsComplete() const { return isComplete; }
    bool IsActivateArrowPoint() const { return isActivateArrowPoint; }
    bool ProcessWork() const { return processWork; }
    const std::string& AnalyticId() const { return analyticId; }

private:
    std::string currentStepGuid;
    bool isComplete = false;
    bool isActivateArrowPoint = false;
    std::string analyticId;
    EnumID typeTutor;
    bool processWork = false;
};

}  // namespace tt
