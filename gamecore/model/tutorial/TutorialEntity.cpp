/*
 * Fills a tutorial entity from its graph's data and moves its progress to and from a save group.
 * Each override runs the base class's part first.
 */
#include "gamecore/model/tutorial/TutorialEntity.h"

#include "gamecore/model/tutorial/impl/ITutorialData.h"
#include "gamecore/saves/SaveItemsGroup.h"

namespace tt {

void TutorialEntity::InjectData(const IGameEntityData& data) {
    GameEntity::InjectData(data);
    // Data of another type passes without an error and leaves the analytics name and the kind as
    // they were.
    if (const auto* tutorial = dynamic_cast<const ITutorialData*>(&data)) {
        analyticId_ = tutorial->AnalyticId();
        typeTutor_ = tutorial->TypeCondition();
    }
}

void TutorialEntity::ProcessSave(SaveItemsGroup& group) {
    GameEntity::ProcessSave(group);
    group.GetItem("step", true)->SetValue(currentStepGuid_);
    group.GetItem("cmte", true)->SetValue(isComplete_);
    group.GetItem("arr_pnt", true)->SetValue(isActivateArrowPoint_);
    group.GetItem("wrk", true)->SetValue(processWork_);
}

void TutorialEntity::ProcessRestore(SaveItemsGroup& group) {
    GameEntity::ProcessRestore(group);
    // The keys must match those in ProcessSave; a key renamed on one side only means that the
    // value is not read back.
    currentStepGuid_ = group.GetItem("step", true)->GetString();
    isComplete_ = group.GetItem("cmte", true)->GetBool();
    isActivateArrowPoint_ = group.GetItem("arr_pnt", true)->GetBool();
    processWork_ = group.GetItem("wrk", true)->GetBool();
}

}  // namespace tt
