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
    static std::vector<TutorialController*> live;
    return live;
}

void SetLayerTree(GameObject& object, int layer, bool onlyFirst,
                  std::map<const GameObject*, std::pair<ObjectRef, int>>& remembered) {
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
    player = lordPlayer;
    data = gameData;
    assets = assetDatabase;
    if (!player || !data) return;
    for (const auto& graph : data->tutorials) graph->Construct(*player);
}

void TutorialController::AddCondition(std::unique_ptr<ITutorialCondition> condition) {
    tutorialConditions.push_back(std::move(condition));
}

void TutorialController::SetBlockLayer(int layer) {
    blockMask = layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}

int TutorialController::BlockLayer() const {
    return blockMask ? std::countr_zero(blockMask) : 0;
}

void TutorialController::Awake() {
    Live().push_back(this);
    BlockInput(true);
}

void TutorialController::Start() {
    if (Camera* camera = MainCamera()) defSizeCamera = camera->OrthographicSize();
}

void TutorialController::OnDestroy() {
    std::erase(Live(), this);
    if (currentTutorialData) currentTutorialData->EndCurrentStep();
}

Camera* TutorialController::MainCamera() const {
    return Camera::Main();
}

void TutorialController::LateUpdate() {
    // World visuals keep their size on the screen while the player zooms.
    if (defSizeCamera > 0 && tutorVisual) {
        if (const Camera* camera = MainCamera()) {
            const float s = camera->OrthographicSize() / defSizeCamera;
            tutorVisual->SetLocalScale({s, s});
        }
    }
    // A run that died of an error (logged by the routine) must not hold the screens for ever.
    if (IsTutorialProcess && currentTutorialData && !currentRoutineTutorial.Running()) {
        log::Error("Tutorial \"{}\" stopped before its end", currentTutorialData->name);
        currentTutorialData->EndCurrentStep();
        if (TutorialEntity* entity = currentTutorialData->GetTutorialEntity()) entity->SetWorkProcess(false);
        IsTutorialProcess = false;
        ClearVisuals();
        BlockInput(false);
        ResetAllLayers();
        CompleteTutor(currentTutorialData->typeCondition);
    }
}

GameTutorialGraphData* TutorialController::FindNotCompleteTutorial(EnumID conditionType) {
    if (!data) return nullptr;
    for (const auto& graph : data->tutorials) {
        if (graph->typeCondition == conditionType && !graph->CheckComplete()) return graph.get();
    }
    return nullptr;
}

bool TutorialController::CheckStartTutor(EnumID conditionType) {
    if (!IsTutorialProcess) {
        if (player && !player->IsPresentMode()) {
            GameTutorialGraphData* graph = FindNotCompleteTutorial(conditionType);
            if (graph && graph->CheckStartTutor(*this, true)) {
                StartTutorial(*graph);
                return true;
            }
        }
        UnlockInput();
    } else if (currentTutorialData && currentTutorialData->IsCanInterrupt &&
               FindNotCompleteTutorial(conditionType)) {
        ClearVisuals();
        return ForceCheckStartTutor(conditionType);
    }
    return false;
}

void TutorialController::StartTutorial(GameTutorialGraphData& graph) {
    currentTutorialData = &graph;
    graph.IsCanInterrupt = false;
    IsTutorialProcess = true;
    log::Info("Tutorial \"{}\" starts", graph.name);
    currentRoutineTutorial = StartRoutine(graph.MainLoop(*this));
    onStartTutorial.Invoke();
}

bool TutorialController::ForceCheckStartTutor(EnumID type) {
    IsTutorialProcess = false;
    CompleteCurrentTutorial();
    StopRoutine(currentRoutineTutorial);
    if (currentTutorialData) currentTutorialData->EndCurrentStep();
    return CheckStartTutor(type);
}

void TutorialController::CompleteCurrentTutorial() {
    if (!currentTutorialData || !currentTutorialData->isCompleteByDefault) return;
    if (TutorialEntity* entity = currentTutorialData->GetTutorialEntity()) entity->CompleteTutorial();
}

void TutorialController::ClearCurrentStep() {
    if (!currentTutorialData) return;
    if (TutorialEntity* entity = currentTutorialData->GetTutorialEntity()) {
        entity->SetWorkProcess(false);
        entity->SetCurrentStep("");
    }
}

void TutorialController::CompleteTutor(EnumID type) {
    runTemplates.clear();
    if (tutorVisual) tutorVisual->SetLocalScale({1, 1});
    if (currentTutorialData) log::Info("Tutorial \"{}\" ends", currentTutorialData->name);
    onCompleteTutorial.Invoke(type);
}

void TutorialController::BlockInput(bool isBlock) {
    isBlocked_ = isBlock;
    ApplyToRaycasters();
    onBlockInput.Invoke(isBlock);
}

void TutorialController::UnlockInput() {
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
    for (Raycaster* caster : Raycaster::All()) {
        if (auto* graphic = dynamic_cast<GraphicRaycaster*>(caster)) graphic->onlyDetectLayer = mask;
    }
}

void TutorialController::MoveToTutorialLayer(GameObject& object, bool isOnlyFirstLayer) {
    SetLayerTree(object, BlockLayer(), isOnlyFirstLayer, lastLayers);
}

void TutorialController::ReturnToLastLayer(GameObject* object) {
    if (!object) return;
    const auto it = lastLayers.find(object);
    if (it == lastLayers.end() || !it->second.first) return;
    object->SetLayer(it->second.second);
    for (std::size_t i = 0; i < object->ChildCount(); ++i) ReturnToLastLayer(object->Child(i));
}

void TutorialController::ResetAllLayers() {
    for (auto& [object, entry] : lastLayers) {
        if (GameObject* alive = entry.first.Get()) alive->SetLayer(entry.second);
    }
}

void TutorialController::ClearVisuals() {
    DestroyChildren(tutorVisual);
    DestroyChildren(tutorUIVisual);
}

void TutorialController::AddArrowPoint(ArrowPoint& arrowPoint) {
    arrowPoints.insert(&arrowPoint);
}

void TutorialController::RemoveArrowPoint(ArrowPoint& arrowPoint) {
    arrowPoints.erase(&arrowPoint);
}

std::vector<ArrowPoint*> TutorialController::FindArrowPoint(EnumID conditionType) const {
    std::vector<ArrowPoint*> found;
    for (ArrowPoint* point : arrowPoints)
        if (point->conditionType == conditionType) found.push_back(point);
    return found;
}

GameObject* TutorialController::CreateVisual(const std::string& templatePath, Transform* parent) {
    if (templatePath.empty() || !parent) return nullptr;
    try {
        if (!assets) throw std::runtime_error("no asset database");
        std::shared_ptr<Template> made = assets->Load<Template>(templatePath);
        if (IsTutorialProcess) runTemplates.emplace(templatePath, made);
        return made->Instantiate(nullptr, &parent->GetGameObject());
    } catch (const std::exception& e) {
        log::Error("Tutorial visual {}: {}", templatePath, e.what());
        return nullptr;
    }
}

}  // namespace tt
