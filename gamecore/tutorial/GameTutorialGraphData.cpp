/*
 * Decides whether one tutorial may start and runs it as a routine that walks from step to step by
 * GUID. Construct must come first, as the entity is looked up through the player. MainLoop then
 * resumes at the step saved in the entity or begins after the start node, and finally reports the
 * end to the controller.
 */
#include "gamecore/tutorial/GameTutorialGraphData.h"

#include <stdexcept>

#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/tutorial/TutorialEntity.h"
#include "gamecore/tutorial/ITutorialCondition.h"
#include "gamecore/tutorial/TutorialController.h"

namespace tt {

void GameTutorialGraphData::Construct(GamePlayer& player) {
    // The graph outlives a single run, so the entities cached from an earlier player and all run
    // state are reset here.
    lordPlayer_ = &player;
    tutorialEntity_ = nullptr;
    dependCompleteEntity_ = nullptr;
    currentController_ = nullptr;
    step_ = passStep_ = nullptr;
    countPassStep_ = 0;
    stepGuid_.clear();
    for (const auto& node : nodes) {
        if (auto* s = dynamic_cast<TutorialStepGraph*>(node.get())) s->Construct(player);
    }
}

TutorialEntity* GameTutorialGraphData::GetTutorialEntity() {
    // Looked up on first need and then kept; a lookup that finds nothing is repeated on the next
    // call.
    if (!tutorialEntity_ && lordPlayer_) tutorialEntity_ = lordPlayer_->GetGameEntityById<TutorialEntity>(id);
    return tutorialEntity_;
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
    if (dependCompleteTutorial && lordPlayer_) {
        if (!dependCompleteEntity_)
            dependCompleteEntity_ =
                lordPlayer_->GetGameEntityById<TutorialEntity>(dependCompleteTutorial->id);
        if (dependCompleteEntity_ && dependCompleteEntity_->IsComplete()) return false;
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
    // Only the current step gets its StepEnd; a step still waiting in passStep_ is just forgotten.
    if (step_) step_->StepEnd(*this, *paramDefault);
    step_ = nullptr;
    passStep_ = nullptr;
}

Routine GameTutorialGraphData::MainLoop(TutorialController& tutorial) {
    currentController_ = &tutorial;
    TutorialEntity* entity = GetTutorialEntity();
    const std::string saved = entity ? entity->CurrentStep() : std::string();
    if (entity) entity->SetWorkProcess(true);
    int numberStep = 0;
    passStep_ = nullptr;
    countPassStep_ = 0;
    step_ = FindStepNodeByGuid(saved);
    // Reached when nothing is saved or the saved GUID no longer names a step. FindStartNode throws
    // if the graph has no start node.
    if (!step_) step_ = FindStepNodeByGuid(FindStartNode().output);
    const TutorialParamDefault& param = *paramDefault;
    while (step_) {
        TutorialStepGraph* current = step_;
        stepGuid_ = current->guid;
        current->NotifySelect(true);
        // A step that refuses to start gets neither RunStep nor StepEnd, yet the walk still goes
        // on through its output.
        if (current->StepStart(*this, param)) {
            // Step A with a pass count of 2 is started but set aside. B runs and lowers the count
            // to 1, C runs and lowers it to 0, and then A runs and ends. While A waits, other
            // steps run at once whatever their own pass count.
            if (passStep_ || current->GetCountPassNextStep() <= 0) {
                co_await current->RunStep(*this, param);
                current->StepEnd(*this, param);
                if (passStep_ && --countPassStep_ <= 0) {
                    TutorialStepGraph* deferred = passStep_;
                    // Makes the deferred step the current one, so that EndCurrentStep ends the
                    // right step if the run is cut short here.
                    step_ = deferred;
                    co_await deferred->RunStep(*this, param);
                    deferred->StepEnd(*this, param);
                    passStep_ = nullptr;
                }
            } else {
                passStep_ = current;
                countPassStep_ = current->GetCountPassNextStep();
            }
        }
        current->NotifySelect(false);
        // Follows the step just walked, not the deferred one, whose output was already followed
        // when it was set aside.
        TutorialStepGraph* next = FindStepNodeByGuid(current->GetOutput(*this, param));
        if (next && next->IsIterateStep() && lordPlayer_) {
            // Counts on entering a step from another one, so the first step of a run sends no
            // event, and a resumed run counts from 1 again.
            ++numberStep;
            lordPlayer_->SendEvent("tutorial_progress",
                                   {{"number", analyticId}, {"number_step", std::to_string(numberStep)}},
                                   false);
        }
        step_ = next;
    }
    if (entity) entity->SetWorkProcess(false);
    // Lowered before CompleteTutor, whose listeners may ask for the next tutorial: CheckStartTutor
    // takes its normal starting path only while this is false.
    tutorial.IsTutorialProcess = false;
    tutorial.CompleteTutor(typeCondition);
}

}  // namespace tt
