#include "gamecore/model/tutorial/TutorialEntity.h"

#include "gamecore/model/tutorial/impl/ITutorialData.h"
#include "gamecore/saves/SaveItemsGroup.h"

namespace tt {

void TutorialEntity::InjectData(const IGameEntityData& data) {
    GameEntity::InjectData(data);
    if (const auto* tutorial = dynamic_cast<const ITutorialData*>(&data)) {
        analyticId = tutorial->AnalyticId();
        typeTutor = tutorial->TypeCondition();
    }
}

void TutorialEntity::ProcessSave(SaveItemsGroup& group) {
    GameEntity::ProcessSave(group);
    group.GetItem("step", true)->SetValue(currentStepGuid);
    group.GetItem("cmte", true)->SetValue(isComplete);
    group.GetItem("arr_pnt", true)->SetValue(isActivateArrowPoint);
    group.GetItem("wrk", true)->SetValue(processWork);
}

void TutorialEntity::ProcessRestore(SaveItemsGroup& group) {
    GameEntity::ProcessRestore(group);
    currentStepGuid = group.GetItem("step", true)->GetString();
    isComplete = group.GetItem("cmte", true)->GetBool();
    isActivateArrowPoint = group.GetItem("arr_pnt", true)->GetBool();
    processWork = group.GetItem("wrk", true)->GetBool();
}

}  // namespace tt
