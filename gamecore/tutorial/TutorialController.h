#pragma once
// The scene's tutorial runner. It starts a tutorial graph when a checker asks for a condition
// kind whose condition holds, runs it, and offers what the steps need: input blocking (while
// blocked, only objects on the tutorial layer receive pointer input), moving objects onto that
// layer and back, and the parents of tutorial visuals (`tutorVisual` in the world, scaled with the
// camera's zoom; `tutorUIVisual` in the interface). Input starts blocked when the controller
// wakes; the bootstrap unblocks it when the game scene starts.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/ObjectRef.h"
#include "gamecore/data/EnumID.h"

namespace tt {

template <typename T>
class FieldTable;
class ArrowPoint;
class AssetDatabase;
class Camera;
class GameObject;
class GamePlayer;
class GameTutorialGraphData;
class GraphicRaycaster;
class ITutorialCondition;
class MainGameData;
class Template;
class Transform;

class TutorialController : public Component {
public:
    static void Describe(FieldTable<TutorialController>& table);

    TutorialController();
    ~TutorialController() override;

    // The controller of the game scene that woke last; null when none lives.
    static TutorialController* Current();

    // The tutorial drawing layer: a mask with one layer set.
    std::uint32_t blockMask = 1u << 5;
    // Interface raycasters restricted while blocked (every enabled one is, besides these). The
    // world's input asks IsInputBlocked() / OnlyDetectLayer().
    std::vector<GraphicRaycaster*> raycasters;
    Transform* tutorVisual = nullptr;
    Transform* tutorUIVisual = nullptr;

    Event<> onStartTutorial;
    // A run ended; its condition kind.
    Event<EnumID> onCompleteTutorial;
    Event<bool> onBlockInput;

    bool IsTutorialProcess = false;
    // An arrow or a hint pointer is shown by a step.
    bool IsChibikOrSelectShow = false;

    // Injection; each may be null (a scene without a player starts no tutorial).
    void Construct(GamePlayer* lordPlayer, MainGameData* gameData, AssetDatabase* assetDatabase);
    void AddCondition(std::unique_ptr<ITutorialCondition> condition);
    const std::vector<std::unique_ptr<ITutorialCondition>>& Conditions() const { return tutorialConditions_; }

    // True when a tutorial of that kind started.
    bool CheckStartTutor(EnumID conditionType);
    void StartTutorial(GameTutorialGraphData& tutorialData);
    bool ForceCheckStartTutor(EnumID type);
    void CompleteCurrentTutorial();
    void ClearCurrentStep();
    void CompleteTutor(EnumID type);
    GameTutorialGraphData* FindNotCompleteTutorial(EnumID conditionType);
    GameTutorialGraphData* CurrentTutorialData() const { return currentTutorialData_; }

    void BlockInput(bool isBlock);
    // Unblocks once, the first time it is called.
    void UnlockInput();
    bool IsInputBlocked() const { return isBlocked_; }
    // The layer number of blockMask's single layer (templates set it as "blockLayer").
    int BlockLayer() const;
    void SetBlockLayer(int layer);
    // The mask the interface's raycasting is limited to now: blockMask while blocked, 0 (every
    // layer) otherwise.
    std::uint32_t OnlyDetectLayer() const { return isBlocked_ ? blockMask : 0u; }
    // Whether an object takes input now: always while unblocked, else when on the tutorial layer.
    bool IsTouchable(const GameObject& object) const;

    void MoveToTutorialLayer(GameObject& goToMove, bool isOnlyFirstLayer);
    void ReturnToLastLayer(GameObject* goReturn);
    void ResetAllLayers();
    // Removes every tutorial visual.
    void ClearVisuals();

    void AddArrowPoint(ArrowPoint& arrowPoint);
    void RemoveArrowPoint(ArrowPoint& arrowPoint);
    std::vector<ArrowPoint*> FindArrowPoint(EnumID conditionType) const;

    // A tutorial template instantiated under a parent (the visuals); null when it cannot be loaded
    // (logged). While a tutorial runs its templates stay loaded, with the pictures they draw from,
    // until it ends: its hints and arrows come and go step after step.
    GameObject* CreateVisual(const std::string& templatePath, Transform* parent);

    GamePlayer* Player() const { return player_; }
    const MainGameData* Data() const { return data_; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ApplyToRaycasters();
    Camera* MainCamera() const;

    GamePlayer* player_ = nullptr;
    const MainGameData* data_ = nullptr;
    AssetDatabase* assets_ = nullptr;
    std::vector<std::unique_ptr<ITutorialCondition>> tutorialConditions_;
    std::map<const GameObject*, std::pair<ObjectRef, int>> lastLayers_;
    std::set<ArrowPoint*> arrowPoints_;
    std::map<std::string, std::shared_ptr<Template>> runTemplates_;
    float defSizeCamera_ = 0;
    GameTutorialGraphData* currentTutorialData_ = nullptr;
    RoutineHandle currentRoutineTutorial_;
    bool isBlocked_ = false;
    bool isUnlockInput_ = false;
};

}  // namespace tt
