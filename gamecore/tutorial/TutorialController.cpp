/*
 * Chooses, starts, interrupts and cleans up tutorials, one at a time, and limits input to one
 * layer while blocked. CheckStartTutor finds an unfinished graph of the asked kind and
 * StartTutorial runs its MainLoop as a routine, which calls CompleteTutor at its end. LateUpdate
 * watches for a routine that stopped early. Input starts blocked in Awake, and the first check
 * that starts nothing lifts that block. Steps can lift objects onto the touchable layer, and their
 * old layers are remembered for the way back.
 */
#include "gamecore/tutorial/TutorialController.h"

#include <algorithm>
#include <bit>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/templates/FieldTable.h"
#include "engine/templates/Template.h"
#include "engine/ui/GraphicRaycaster.h"
#include "gamecore/data/MainGameData.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/tutorial/TutorialEntity.h"
#include "gamecore/tutorial/GameTutorialGraphData.h"
#include "gamecore/tutorial/ITutorialCondition.h"
#include "gamecore/tutorial/TutorialVisuals.h"
#include "gamecore/ui/TintScreen.h"

namespace tt {
namespace {

std::vector<TutorialController*>& Live() {
    // In order of waking; Current gives the newest, and when that one is destroyed the one before
    // it takes over again.
    static std::vector<TutorialController*> live;
    return live;
}

void SetLayerTree(GameObject& object, int layer, bool onlyFirst,
                  std::map<const GameObject*, std::pair<ObjectRef, int>>& remembered) {
    // The key is only an address, so an ObjectRef is stored beside it to tell later whether the
    // object still exists.
    remembered[&object] = {ObjectRef(&object), object.Layer()};
    object.SetLayer(layer);
    if (onlyFirst) return;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        SetLayerTree(*object.Child(i), layer, false, remembered);
}

void DestroyChildren(Transform* parent) {
    if (!parent) return;
    GameObject& object = parent->GetGameObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) GameObject::Destroy(object.Child(i));
}

}  // namespace

TutorialController::TutorialController() = default;
TutorialController::~TutorialController() = default;

TutorialController* TutorialController::Current() {
    return Live().empty() ? nullptr : Live().back();
}

void TutorialController::Describe(FieldTable<TutorialController>& t) {
    t.Field("blockLayer", &TutorialController::SetBlockLayer);
    t.Field("raycasters", &TutorialController::raycasters);
    t.Field("tutorVisual", &TutorialController::tutorVisual);
    t.Field("tutorUIVisual", &TutorialController::tutorUIVisual);
}

void TutorialController::Construct(GamePlayer* lordPlayer, MainGameData* gameData,
                                   AssetDatabase* assetDatabase) {
    player_ = lordPlayer;
    data_ = gameData;
    assets_ = assetDatabase;
    // Without both a player and game data the graphs stay unconstructed.
    if (!player_ || !data_) return;
    for (const auto& graph : data_->tutorials) graph->Construct(*player_);
}

void TutorialController::AddCondition(std::unique_ptr<ITutorialCondition> condition) {
    tutorialConditions_.push_back(std::move(condition));
}

void TutorialController::SetBlockLayer(int layer) {
    // Layer 5 becomes the mask 32, from which BlockLayer reads 5 again. A layer outside 0 to 31
    // gives an empty mask, as shifting by 32 or more is undefined.
    blockMask = layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}

int TutorialController::BlockLayer() const {
    // Counting the zeros of an empty mask would give 32, which is no layer, so 0 stands in for it.
    return blockMask ? std::countr_zero(blockMask) : 0;
}

void TutorialController::Awake() {
    Live().push_back(this);
    BlockInput(true);
}

void TutorialController::Start() {
    // The size at the start is the reference for scaling in LateUpdate; with no camera it is not
    // set here.
    if (Camera* camera = MainCamera()) defSizeCamera_ = camera->OrthographicSize();
}

void TutorialController::OnDestroy() {
    std::erase(Live(), this);
    // Does nothing after a finished run, since MainLoop leaves no current step behind.
    if (currentTutorialData_) currentTutorialData_->EndCurrentStep();
}

Camera* TutorialController::MainCamera() const {
    return Camera::Main();
}

void TutorialController::LateUpdate() {
    // World visuals keep their size on the screen while the player zooms.
    if (defSizeCamera_ > 0 && tutorVisual) {
        if (const Camera* camera = MainCamera()) {
            // If the view started at size 5 and is zoomed out to 10, everything looks half as big,
            // so the visuals are scaled by 2.
            const float s = camera->OrthographicSize() / defSizeCamera_;
            tutorVisual->SetLocalScale({s, s});
        }
    }
    // A run that died of an error (logged by the routine) must not hold the screens for ever.
    if (IsTutorialProcess && currentTutorialData_ && !currentRoutineTutorial_.Running()) {
        log::Error("Tutorial \"{}\" stopped before its end", currentTutorialData_->name);
        currentTutorialData_->EndCurrentStep();
        // If the work flag stayed set, the graph's CheckStartTutor would take this for a cut-off
        // run and start it again without its condition.
        if (TutorialEntity* entity = currentTutorialData_->GetTutorialEntity()) entity->SetWorkProcess(false);
        IsTutorialProcess = false;
        ClearVisuals();
        BlockInput(false);
        ResetAllLayers();
        // Last, so that listeners find the input free and the layers restored, and may start
        // another tutorial.
        CompleteTutor(currentTutorialData_->typeCondition);
    }
}

GameTutorialGraphData* TutorialController::FindNotCompleteTutorial(EnumID conditionType) {
    if (!data_) return nullptr;
    for (const auto& graph : data_->tutorials) {
        // The first match in the order of the data wins; later unfinished tutorials of this kind
        // wait until it is complete.
        if (graph->typeCondition == conditionType && !graph->CheckComplete()) return graph.get();
    }
    return nullptr;
}

bool TutorialController::CheckStartTutor(EnumID conditionType) {
    if (!IsTutorialProcess) {
        if (player_ && !player_->IsPresentMode()) {
            GameTutorialGraphData* graph = FindNotCompleteTutorial(conditionType);
            if (graph && graph->CheckStartTutor(*this, true)) {
                StartTutorial(*graph);
                return true;
            }
        }
        // Reached when nothing starts, including when there is no player or the player is in
        // present mode.
        UnlockInput();
    } else if (currentTutorialData_ && currentTutorialData_->IsCanInterrupt &&
               FindNotCompleteTutorial(conditionType)) {
        ClearVisuals();
        // The running tutorial is ended before the new one's condition is tested, so this can
        // return false with no tutorial left running.
        return ForceCheckStartTutor(conditionType);
    }
    return false;
}

void TutorialController::StartTutorial(GameTutorialGraphData& graph) {
    currentTutorialData_ = &graph;
    // The graph is shared between runs, so permission to interrupt left from an earlier run must
    // not carry over.
    graph.IsCanInterrupt = false;
    // Raised before the routine is started, because MainLoop lowers it at its end.
    IsTutorialProcess = true;
    log::Info("Tutorial \"{}\" starts", graph.name);
    currentRoutineTutorial_ = StartRoutine(graph.MainLoop(*this));
    onStartTutorial.Invoke();
}

bool TutorialController::ForceCheckStartTutor(EnumID type) {
    // Must be lowered first: the CheckStartTutor call below would otherwise take its interrupt
    // branch again instead of starting anything.
    IsTutorialProcess = false;
    CompleteCurrentTutorial();
    // Stopped before the step is ended, so the loop cannot go on with a step that was already
    // closed.
    StopRoutine(currentRoutineTutorial_);
    if (currentTutorialData_) currentTutorialData_->EndCurrentStep();
    return CheckStartTutor(type);
}

void TutorialController::CompleteCurrentTutorial() {
    // Graphs that are not complete by default keep their entity as it is, so they can be found and
    // started again.
    if (!currentTutorialData_ || !currentTutorialData_->isCompleteByDefault) return;
    if (TutorialEntity* entity = currentTutorialData_->GetTutorialEntity()) entity->CompleteTutorial();
}

void TutorialController::ClearCurrentStep() {
    if (!currentTutorialData_) return;
    if (TutorialEntity* entity = currentTutorialData_->GetTutorialEntity()) {
        entity->SetWorkProcess(false);
        // With no saved step, the next run begins after the start node instead of resuming.
        entity->SetCurrentStep("");
    }
}

void TutorialController::CompleteTutor(EnumID type) {
    // Lets go of the templates that CreateVisual kept for this run.
    runTemplates_.clear();
    if (tutorVisual) tutorVisual->SetLocalScale({1, 1});
    if (currentTutorialData_) log::Info("Tutorial \"{}\" ends", currentTutorialData_->name);
    onCompleteTutorial.Invoke(type);
}

void TutorialController::BlockInput(bool isBlock) {
    isBlocked_ = isBlock;
    // The raycasters are updated before the event, so listeners already see the new state in
    // force.
    ApplyToRaycasters();
    onBlockInput.Invoke(isBlock);
}

void TutorialController::UnlockInput() {
    // Works once per controller: it lifts the block set in Awake, and later calls cannot undo a
    // block that was set since.
    if (isUnlockInput_) return;
    isUnlockInput_ = true;
    BlockInput(false);
}

bool TutorialController::IsTouchable(const GameObject& object) const {
    return !isBlocked_ || object.Layer() == BlockLayer();
}

void TutorialController::ApplyToRaycasters() {
    const std::uint32_t mask = OnlyDetectLayer();
    for (GraphicRaycaster* caster : raycasters) {
        if (caster) caster->onlyDetectLayer = mask;
    }
    // Covers casters that are not in the authored list; other kinds of raycaster are left alone.
    for (Raycaster* caster : Raycaster::All()) {
        if (auto* graphic = dynamic_cast<GraphicRaycaster*>(caster)) graphic->onlyDetectLayer = mask;
    }
}

void TutorialController::MoveToTutorialLayer(GameObject& object, bool isOnlyFirstLayer) {
    SetLayerTree(object, BlockLayer(), isOnlyFirstLayer, lastLayers_);
}

void TutorialController::ReturnToLastLayer(GameObject* object) {
    if (!object) return;
    const auto it = lastLayers_.find(object);
    // An object with no record ends the descent, so its children are not visited either. A record
    // whose own object is gone is ignored, as a new object may have taken the same address.
    if (it == lastLayers_.end() || !it->second.first) return;
    object->SetLayer(it->second.second);
    for (std::size_t i = 0; i < object->ChildCount(); ++i) ReturnToLastLayer(object->Child(i));
}

void TutorialController::ResetAllLayers() {
    for (auto& [object, entry] : lastLayers_) {
        // Objects destroyed in the meantime are skipped.
        if (GameObject* alive = entry.first.Get()) alive->SetLayer(entry.second);
    }
}

void TutorialController::ClearVisuals() {
    DestroyChildren(tutorVisual);
    DestroyChildren(tutorUIVisual);
}

void TutorialController::AddArrowPoint(ArrowPoint& arrowPoint) {
    // Only the address is kept, so a point must be removed before it is destroyed.
    arrowPoints_.insert(&arrowPoint);
}

void TutorialController::RemoveArrowPoint(ArrowPoint& arrowPoint) {
    arrowPoints_.erase(&arrowPoint);
}

std::vector<ArrowPoint*> TutorialController::FindArrowPoint(EnumID conditionType) const {
    std::vector<ArrowPoint*> found;
    for (ArrowPoint* point : arrowPoints_)
        if (point->conditionType == conditionType) found.push_back(point);
    return found;
}

GameObject* TutorialController::CreateVisual(const std::string& templatePath, Transform* parent) {
    if (templatePath.empty() || !parent) return nullptr;
    try {
        // Thrown only to reach the handler below, so a missing database is logged like a failed
        // load and the caller gets null.
        if (!assets_) throw std::runtime_error("no asset database");
        std::shared_ptr<Template> made = assets_->Load<Template>(templatePath);
        // Keeps the template referenced until CompleteTutor, so later visuals of the same run can
        // use it again. Outside a run nothing is kept.
        if (IsTutorialProcess) runTemplates_.emplace(templatePath, made);
        return made->Instantiate(nullptr, &parent->GetGameObject());
    } catch (const std::exception& e) {
        log::Error("Tutorial visual {}: {}", templatePath, e.what());
        return nullptr;
    }
}

}  // namespace tt
