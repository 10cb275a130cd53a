#include "gamecore/tutorial/GameTutorialGraphData.h"

#include <stdexcept>

#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/tutorial/TutorialEntity.h"
#include "gamecore/tutorial/ITutorialCondition.h"
#include "gamecore/tutorial/TutorialController.h"

namespace tt {

void GameTutorialGraphData::Construct(GamePlayer& player) {
    lordPlayer = &player;
    tutorialEntity = nullptr;
    dependCompleteEntity = nullptr;
    currentController = nullptr;
    step = passStep = nullptr;
    countPassStep = 0;
    stepGuid.clear();
    for (const auto& node : nodes) {
        if (auto* s = dynamic_cast<TutorialStepGraph*>(node.get())) s->Construct(player);
    }
}

TutorialEntity* GameTutorialGraphData::GetTutorialEntity() {
    if (!tutorialEntity && lordPlayer) tutorialEntity = lordPlayer->GetGameEntityById<TutorialEntity>(id);
    return tutorialEntity;
}

bool GameTutorialGraphData::CheckComplete() {
    const TutorialEntity* entity = GetTutorialEntity();
    return entity && entity->IsComplete();
}

bool GameTutorialGraphData::CheckIsWork(TutorialController&) {
    const TutorialEntity* entity = GetTutorialEntity();
    return entity && entity->ProcessWork();
}

bool GameTutorialGraphData::CheckStartTutor(TutorialController& controller, bool isCheckComplete) {
    if (isCheckComplete && CheckComplete()) return false;
    if (dependCompleteTutorial && lordPlayer) {
        if (!dependCompleteEntity)
            dependCompleteEntity = lordPlayer->GetGameEntityById<TutorialEntity>(dependCompleteTutorial->id);
        if (dependCompleteEntity && dependCompleteEntity->IsComplete()) return false;
    }
    for (const auto& condition : controller.Conditions()) {
        if (condition->GetTypeTutorial() != typeCondition) continue;
        // A run that was cut off (the game closed in it) starts again without its condition.
        if (CheckIsWork(controller) || condition->DoCondition(controller)) return true;
    }
    return false;
}

StartTutorialNode& GameTutorialGraphData::FindStartNode() const {
    for (const auto& node : nodes) {
        if (auto* start = dynamic_cast<StartTutorialNode*>(node.get())) return *start;
    }
    throw std::logic_error("Not find start node for tutorial \"" + name + "\"");
}

TutorialStepGraph* GameTutorialGraphData::FindStepNodeByGuid(const std::string& guid) const {
    if (guid.empty()) return nullptr;
    for (const auto& node : nodes) {
        if (node->guid == guid) return dynamic_cast<TutorialStepGraph*>(node.get());
    }
    return nullptr;
}

void GameTutorialGraphData::EndCurrentStep() {
    if (step) step->StepEnd(*this, *paramDefault);
    step = nullptr;
    passStep = nullptr;
}

Routine GameTutorialGraphData::MainLoop(TutorialController& tutorial) {
    currentController = &tutorial;
    TutorialEntity* entity = GetTutorialEntity();
    const std::string saved = entity ? entity->CurrentStep() : std::string();
    if (entity) entity->SetWorkProcess(true);
    int numberStep = 0;
    passStep = nullptr;
    countPassStep = 0;
    step = FindStepNodeByGuid(saved);
    if (!step) step = FindStepNodeByGuid(FindStartNode().output);
    const TutorialParamDefault& param = *paramDefault;
    while (step) {
        TutorialStepGraph* current = step;
        stepGuid = current->guid;
        current->NotifySelect(true);
        if (current->StepStart(*this, param)) {
            if (passStep || current->GetCountPassNextStep() <= 0) {
                co_await current->RunStep(*this, param);
                current->StepEnd(*this, param);
                if (passStep && --countPassStep <= 0) {
                    TutorialStepGraph* deferred = passStep;
                    step = deferred;
                    co_await deferred->RunStep(*this, param);
                    deferred->StepEnd(*this, param);
                    passStep = nullptr;
                }
            } else {
                passStep = current;
                countPassStep = current->GetCountPassNextStep();
            }
        }
        current->NotifySelect(false);
        TutorialStepGraph* next = FindStepNodeByGuid(current->GetOutput(*this, param));
        if (next && next->IsIterateStep() && lordPlayer) {
            ++numberStep;
            lordPlayer->SendEvent("tutorial_progress",
                                  {{"number", analyticId}, {"number_step", std::to_string(numberStep)}},
                                  false);
        }
        step = next;
    }
    if (entity) entity->SetWorkProcess(false);
    tutorial.IsTutorialProcess = false;
    tutorial.CompleteTutor(typeCondition);
}

}  // namespace tt
