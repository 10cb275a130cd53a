#pragma once
// One tutorial: its graph of nodes (loaded from a JSON file, see TutorialGraphLoader) and the
// data of its entity (id, analytics name, the condition kind that starts it). The graph is shared
// for the whole game scene; its run-time fields describe the one run in progress.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "gamecore/data/EnumID.h"
#include "gamecore/model/tutorial/impl/ITutorialData.h"
#include "gamecore/tutorial/TutorialNodes.h"
#include "gamecore/tutorial/TutorialParamDefault.h"

namespace tt {

class GamePlayer;
class TutorialController;
class TutorialEntity;

class GameTutorialGraphData final : public ITutorialData {
public:
    // Authored.
    std::string name;  // the file's name without its extension
    std::int32_t id = 0;
    std::string analyticId;
    EnumID typeCondition;
    std::shared_ptr<const TutorialParamDefault> paramDefault = std::make_shared<TutorialParamDefault>();
    // When that tutorial is complete, this one never starts (its id in the file; 0 for none).
    std::int32_t dependCompleteTutorialId = 0;
    const GameTutorialGraphData* dependCompleteTutorial = nullptr;
    bool isCompleteByDefault = true;
    std::vector<std::unique_ptr<TutorialNode>> nodes;

    // IGameEntityData / ITutorialData.
    std::int32_t Id() const override { return id; }
    std::string NameEntity() const override { return name; }
    std::string AnalyticId() const override { return analyticId; }
    EnumID TypeCondition() const override { return typeCondition; }
    bool IsCompleteByDefault() const { return isCompleteByDefault; }

    // Injection: the player for the graph and each of its steps.
    void Construct(GamePlayer& lordPlayer);

    bool CheckComplete();
    bool CheckIsWork(TutorialController& controller);
    bool CheckStartTutor(TutorialController& controller, bool isCheckComplete);
    Routine MainLoop(TutorialController& tutorial);
    // StepEnd of the current step, if any (a run cut short).
    void EndCurrentStep();

    // Throws std::logic_error "Not find start node for tutorial "<name>"" without one.
    StartTutorialNode& FindStartNode() const;
    // The step with that GUID; null for an empty GUID, one naming no node, or the start node.
    TutorialStepGraph* FindStepNodeByGuid(const std::string& guid) const;

    TutorialEntity* GetTutorialEntity();
    const std::string& Step() const { return stepGuid_; }
    TutorialStepGraph* CurrentStep() const { return step_; }
    TutorialController* CurrentController() const { return currentController_; }
    GamePlayer* Player() const { return lordPlayer_; }

    bool IsCanInterrupt = false;

private:
    TutorialStepGraph* passStep_ = nullptr;
    TutorialStepGraph* step_ = nullptr;
    int countPassStep_ = 0;
    std::string stepGuid_;
    TutorialEntity* tutorialEntity_ = nullptr;
    TutorialController* currentController_ = nullptr;
    TutorialEntity* dependCompleteEntity_ = nullptr;
    GamePlayer* lordPlayer_ = nullptr;
};

}  // namespace tt
