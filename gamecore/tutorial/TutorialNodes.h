#pragma once
// The nodes of a tutorial graph. A graph is a "Start point", a chain of steps joined output to
// input by node GUIDs, and an "End point". The run (GameTutorialGraphData::MainLoop) prepares each
// step (StepStart), runs it until it is done (RunStep), cleans it up (StepEnd) and goes on with
// the node its output names.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/ObjectRef.h"
#include "gamecore/ui/TintScreenType.h"

namespace tt {

class GameObject;
class GamePlayer;
class GameTutorialGraphData;
class TintScreen;
class TutorialParamDefault;

class TutorialNode {
public:
    virtual ~TutorialNode() = default;
    std::string guid;
    // GUID of the next node ("Next step"); empty for none.
    std::string output;
    // The node's type name as the graph file writes it ("Steps/Select object").
    virtual const char* TypeName() const = 0;
    // The editor connected this node's output port to the node with that GUID.
    virtual void SetOutput(const std::string& outputGuid, const std::string& /*outputPortFieldName*/) {
        output = outputGuid;
    }
};

// The entry; its output names the first step. Never run.
class StartTutorialNode final : public TutorialNode {
public:
    static constexpr const char* kType = "Start point";
    const char* TypeName() const override { return kType; }
};

// Base of every node the run visits.
class TutorialStepGraph : public TutorialNode {
public:
    // Raised with true when the step becomes current and with false when the run leaves it.
    Event<bool> onSelect;
    GamePlayer* player = nullptr;

    void Construct(GamePlayer& lordPlayer) { player = &lordPlayer; }
    void NotifySelect(bool isSelect) { onSelect.Invoke(isSelect); }

    virtual std::string GetOutput(GameTutorialGraphData& /*tutorial*/,
                                  const TutorialParamDefault& /*param*/) {
        return output;
    }
    // Whether the step counts in the progress analytics.
    virtual bool IsIterateStep() const { return false; }
    // Whether the step can run now; false skips it.
    virtual bool StepStart(GameTutorialGraphData& /*tutorial*/, const TutorialParamDefault& /*param*/) {
        return true;
    }
    virtual void StepEnd(GameTutorialGraphData& /*tutorial*/, const TutorialParamDefault& /*param*/) {}
    virtual Routine RunStep(GameTutorialGraphData& tutorial, const TutorialParamDefault& param);
    // Following steps to run before this one.
    virtual int GetCountPassNextStep() const { return 0; }
};

// "End point": completes the tutorial, or with isComplete false leaves it startable again.
class CompleteTutorialNode final : public TutorialStepGraph {
public:
    static constexpr const char* kType = "End point";
    const char* TypeName() const override { return kType; }
    bool isComplete = true;
    Routine RunStep(GameTutorialGraphData& tutorial, const TutorialParamDefault& param) override;
};

// How the select-object step waits for the player.
enum class HelperType {
    Click = 0,
    SelectLocationObject = 1,
    Button = 2,
    SelectorElement = 3,
    Empty = 4,
    SelectObject = 5
};

struct SelectFlyParam {
    bool isUse = false;
    float radiusX = 0;
    float radiusY = 0;
    float speed = 0;
    int indexObject = 0;
    Vec2 offset;
};

// "Steps/Select object": lifts an object above the tint, points at it, shows a hint and waits for
// the tap.
class SelectObjectStepGraph final : public TutorialStepGraph {
public:
    static constexpr const char* kType = "Steps/Select object";
    const char* TypeName() const override { return kType; }

    std::string objectName;
    std::vector<std::string> otherObjectName;
    int typeSay = 0;
    HelperType helperType = HelperType::Click;
    std::string sayTextKey;
    float offsetSayTextY = 10;
    TintScreenType tintType = TintScreenType::none;
    bool isDarkTint = false;
    float radius = 0;  // the arrow shows when above 0
    float rotate = 0;  // the arrow's angle, degrees
    float delayBetweenTap = 0;
    bool isOnlyOneTutorialLayer = false;
    bool isBlockInput = true;
    bool isAnyTap = false;
    SelectFlyParam selectFlyParam;

    bool IsIterateStep() const override { return true; }
    bool StepStart(GameTutorialGraphData& tutorial, const TutorialParamDefault& param) override;
    void StepEnd(GameTutorialGraphData& tutorial, const TutorialParamDefault& param) override;
    Routine RunStep(GameTutorialGraphData& tutorial, const TutorialParamDefault& param) override;

    // What the step shows while it runs (tests look at them).
    const std::vector<GameObject*>& FindGoList() const { return findGoList_; }

private:
    std::vector<GameObject*> findGoList_;
    std::vector<ObjectRef> findGoRefs_;
    ObjectRef arrowInst_, selectFlyInst_, sayTextInst_;
    TintScreen* tintScreen_ = nullptr;
    ObjectRef tintScreenRef_;
};

// "Steps/Move to tint": lifts objects above the tint overlay.
class MoveToTintStepGraph final : public TutorialStepGraph {
public:
    static constexpr const char* kType = "Steps/Move to tint";
    const char* TypeName() const override { return kType; }
    std::vector<std::string> objectsName;
    // Put on the tutorial drawing layer (they take input while it is blocked).
    std::vector<std::string> cellsName;

    bool StepStart(GameTutorialGraphData& tutorial, const TutorialParamDefault& param) override;
    Routine RunStep(GameTutorialGraphData& tutorial, const TutorialParamDefault& param) override;

private:
    std::vector<ObjectRef> found_;
    TintScreen* tintScreen_ = nullptr;
    ObjectRef tintScreenRef_;
};

// "Steps/Clear tint": every lifted element goes back.
class ClearTintStepGraph final : public TutorialStepGraph {
public:
    static constexpr const char* kType = "Steps/Clear tint";
    const char* TypeName() const override { return kType; }
    bool StepStart(GameTutorialGraphData& tutorial, const TutorialParamDefault& param) override;
    Routine RunStep(GameTutorialGraphData& tutorial, const TutorialParamDefault& param) override;

private:
    TintScreen* tintScreen_ = nullptr;
    ObjectRef tintScreenRef_;
};

// "Steps/Wait time": input blocked for a while.
class WaitTimeStepGraph final : public TutorialStepGraph {
public:
    static constexpr const char* kType = "Steps/Wait time";
    const char* TypeName() const override { return kType; }
    float time = 0;  // seconds
    bool StepStart(GameTutorialGraphData& tutorial, const TutorialParamDefault& param) override;
    Routine RunStep(GameTutorialGraphData& tutorial, const TutorialParamDefault& param) override;
    void StepEnd(GameTutorialGraphData& tutorial, const TutorialParamDefault& param) override;
};

// Scene objects by name for the steps. Names the game registers (targets found anew at every
// step, such as "the goal object in plainest sight") come first, then the first active object of
// that name on the top screen, then in the loaded scenes, depth first.
class TutorialObjects {
public:
    using Provider = std::function<GameObject*()>;
    static void Register(const std::string& name, Provider provider);
    static void Unregister(const std::string& name);
    static bool IsRegistered(const std::string& name);
    static GameObject* Find(const std::string& name);
};

// Waiting for the player's tap on a highlighted object. One wait at a time (the run has one step).
class WaitSelectObjectStepHelper {
public:
    static Routine WaitSelectObject(GameObject* findGO, HelperType helperType, std::function<void()> onClick);
    // Removes the click catcher and the button listener.
    static void Clear();
};

}  // namespace tt
