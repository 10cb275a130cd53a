/*
 * Carries out the tutorial steps: finds scene objects by name, lifts them above the tint, shows
 * hints and pointers, and waits for the player. StepStart gathers objects and builds visuals,
 * RunStep waits or acts, and in the select and wait steps StepEnd undoes the setup. References are
 * kept beside raw pointers because an object can be destroyed while a step waits. The wait for a
 * tap lives in one static WaitState shared by all steps, which leaves room for a single wait at a
 * time.
 */
#include "gamecore/tutorial/TutorialNodes.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "gamecore/localization/LocaleData.h"
#include "gamecore/screensystem/BaseScreen.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/tutorial/GameTutorialGraphData.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/tutorial/TutorialParamDefault.h"
#include "gamecore/tutorial/TutorialVisuals.h"
#include "gamecore/ui/CustomButton.h"
#include "gamecore/ui/TintScreen.h"

namespace tt {
namespace {

std::map<std::string, TutorialObjects::Provider>& Providers() {
    static std::map<std::string, TutorialObjects::Provider> providers;
    return providers;
}

// Searches depth first, the object before its children and the children in order: a match deep
// under the first child wins over a second child of that name. An inactive or dying object hides
// its whole subtree from the search.
GameObject* FindActive(GameObject& object, const std::string& name) {
    if (!object.ActiveSelf() || object.IsBeingDestroyed()) return nullptr;
    if (object.Name() == name) return &object;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (GameObject* found = FindActive(*object.Child(i), name)) return found;
    }
    return nullptr;
}

// A visual of the step under the interface parent, kept on its target.
GameObject* CreateOn(TutorialController& controller, const std::string& path, GameObject& target) {
    GameObject* made = controller.CreateVisual(path, controller.tutorUIVisual);
    if (made) made->AddComponent<TutorialFollow>().SetTarget(target);
    return made;
}

void DestroyRef(ObjectRef& ref) {
    if (GameObject* object = ref.Get()) GameObject::Destroy(object);
    ref = ObjectRef();
}

// The component pointer is not tracked itself; the reference to its game object tells whether it
// may still be used.
TintScreen* Alive(TintScreen* tint, const ObjectRef& ref) {
    return ref ? tint : nullptr;
}

}  // namespace

// ---- object look-up ----

void TutorialObjects::Register(const std::string& name, Provider provider) {
    Providers()[name] = std::move(provider);
}

void TutorialObjects::Unregister(const std::string& name) {
    Providers().erase(name);
}

bool TutorialObjects::IsRegistered(const std::string& name) {
    return Providers().contains(name);
}

GameObject* TutorialObjects::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    // A registered name is settled here: when its provider is empty or finds nothing the result is
    // null, and the screens and scenes are not searched.
    if (const auto it = Providers().find(name); it != Providers().end())
        return it->second ? it->second() : nullptr;
    // What the player looks at comes first: the top screen.
    if (ScreenRoot* root = ScreenRoot::Current()) {
        if (BaseScreen* top = root->TopScreen()) {
            if (GameObject* found = FindActive(top->GetGameObject(), name)) return found;
        }
    }
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            if (GameObject* found = FindActive(*scene->Root(i), name)) return found;
        }
    }
    return nullptr;
}

// ---- base and end point ----

Routine TutorialStepGraph::RunStep(GameTutorialGraphData&, const TutorialParamDefault&) {
    co_await NextFrame();
}

Routine CompleteTutorialNode::RunStep(GameTutorialGraphData& tutorial, const TutorialParamDefault&) {
    if (TutorialController* controller = tutorial.CurrentController()) {
        if (isComplete)
            controller->CompleteCurrentTutorial();
        else
            controller->ClearCurrentStep();
    }
    co_await NextFrame();
}

// ---- select object ----

bool SelectObjectStepGraph::StepStart(GameTutorialGraphData& tutorial, const TutorialParamDefault& param) {
    findGoList_.clear();
    findGoRefs_.clear();
    GameObject* target = TutorialObjects::Find(objectName);
    if (!target) {
        log::Warning("Tutorial \"{}\": no object \"{}\"; the step is passed over", tutorial.name, objectName);
        return false;
    }
    // Unlike the main object, whose absence skips the step before anything is shown or blocked,
    // these are optional and a missing one is left out.
    for (const std::string& other : otherObjectName) {
        if (GameObject* found = TutorialObjects::Find(other)) findGoList_.push_back(found);
    }
    // Goes in after the others because RunStep waits on the last entry. With isAnyTap the hint's
    // tap object is added behind it later and becomes the one waited on.
    findGoList_.push_back(target);
    TutorialController* controller = tutorial.CurrentController();
    // With no controller nothing is shown and findGoRefs_ stays empty, so RunStep finds nothing to
    // wait for.
    if (!controller) return true;

    if (tintType != TintScreenType::none) {
        tintScreen_ = TintScreen::FindLast(tintType);
        tintScreenRef_ = tintScreen_ ? ObjectRef(&tintScreen_->GetGameObject()) : ObjectRef();
        if (tintScreen_)
            for (GameObject* object : findGoList_) tintScreen_->MoveElementHere(object, isDarkTint);
    }
    if (!sayTextKey.empty()) {
        const std::string hintPath = param.GetSayText(typeSay);
        if (GameObject* made = controller->CreateVisual(hintPath, controller->tutorUIVisual)) {
            sayTextInst_ = ObjectRef(made);
            if (auto* hint = made->GetComponent<Hint>()) {
                hint->SetText(LocaleData::Instance().GetLocaleString(sayTextKey));
                const Vec2 at = target->GetTransform().WorldPosition();
                // With a target at (100, 200) and the default offset of 10 the hint goes to (100,
                // 210).
                hint->SetPosition({at.x, at.y + offsetSayTextY});
                if (Rect shown; TutorialFollow::TargetRect(*target, shown)) hint->KeepClearOf(shown);
                if (isAnyTap) {
                    if (GameObject* anyTap = hint->AnyTap()) findGoList_.push_back(anyTap);
                }
            }
        }
    }
    // Done after the hint is built so that its tap object is moved too. Being on this layer is
    // what keeps these objects touchable once BlockInput takes effect.
    for (GameObject* object : findGoList_) controller->MoveToTutorialLayer(*object, isOnlyOneTutorialLayer);
    if (isBlockInput) controller->BlockInput(true);
    if (radius > 0) {
        if (GameObject* made = CreateOn(*controller, param.arrow, *target)) {
            arrowInst_ = ObjectRef(made);
            if (auto* arrow = made->GetComponent<TutorialArrow>()) {
                Rect r;
                // The arrow's distance is half the target's height plus the radius: 40 high with
                // radius 30 gives 50. A target without a rectangle adds 0.
                const float half = TutorialFollow::TargetRect(*target, r) ? r.h / 2 : 0;
                arrow->InitPosition(r.Center().x, r.Center().y, rotate, half + radius);
            }
        }
        controller->IsChibikOrSelectShow = true;
    }
    if (selectFlyParam.isUse && !findGoList_.empty()) {
        // Clamps the index to the list of found objects: with two entries, -1 gives 0 and 5 gives
        // 1. Names that were not found take no place, so they shift the later indexes.
        const std::size_t index = std::min(static_cast<std::size_t>(std::max(selectFlyParam.indexObject, 0)),
                                           findGoList_.size() - 1);
        if (GameObject* made = CreateOn(*controller, param.selectFly, *findGoList_[index])) {
            selectFlyInst_ = ObjectRef(made);
            if (auto* fly = made->GetComponent<SelectFly>())
                fly->SetParam(selectFlyParam.radiusX, selectFlyParam.radiusY, selectFlyParam.speed,
                              selectFlyParam.offset.x, selectFlyParam.offset.y);
        }
    }
    // Taken last, when the list is complete. RunStep and StepEnd go by these references, as the
    // raw pointers in findGoList_ may outlive their objects during the wait.
    for (GameObject* object : findGoList_) findGoRefs_.emplace_back(object);
    return true;
}

Routine SelectObjectStepGraph::RunStep(GameTutorialGraphData&, const TutorialParamDefault&) {
    if (delayBetweenTap > 0) co_await Seconds(delayBetweenTap);
    GameObject* last = !findGoRefs_.empty() ? findGoRefs_.back().Get() : nullptr;
    // The callback runs at the moment of the tap, so the tint clears before a button's bounce has
    // played out and before StepEnd.
    co_await WaitSelectObjectStepHelper::WaitSelectObject(last, helperType, [this] {
        if (TintScreen* tint = Alive(tintScreen_, tintScreenRef_)) tint->ClearElements();
    });
}

void SelectObjectStepGraph::StepEnd(GameTutorialGraphData& tutorial, const TutorialParamDefault&) {
    TutorialController* controller = tutorial.CurrentController();
    if (controller) {
        for (const ObjectRef& ref : findGoRefs_) controller->ReturnToLastLayer(ref.Get());
        if (isBlockInput) controller->BlockInput(false);
        controller->IsChibikOrSelectShow = false;
    }
    // From here on the clean-up needs no controller, so visuals and listeners go even without one.
    // Clearing the tint here covers waits that ended without a tap.
    if (TintScreen* tint = Alive(tintScreen_, tintScreenRef_)) tint->ClearElements();
    DestroyRef(arrowInst_);
    DestroyRef(selectFlyInst_);
    WaitSelectObjectStepHelper::Clear();
    if (GameObject* shown = sayTextInst_.Get()) {
        if (auto* hint = shown->GetComponent<Hint>())
            hint->Destroy();
        else
            GameObject::Destroy(shown);
    }
    sayTextInst_ = ObjectRef();
    findGoList_.clear();
    findGoRefs_.clear();
}

// ---- tint steps ----

bool MoveToTintStepGraph::StepStart(GameTutorialGraphData& tutorial, const TutorialParamDefault&) {
    found_.clear();
    for (const std::string& name : objectsName) {
        if (GameObject* object = TutorialObjects::Find(name)) found_.emplace_back(object);
    }
    if (TutorialController* controller = tutorial.CurrentController()) {
        // Cells change layer here, while the tint lift waits for RunStep. This class has no
        // StepEnd, so it undoes neither when the step ends.
        for (const std::string& name : cellsName) {
            if (GameObject* object = TutorialObjects::Find(name))
                controller->MoveToTutorialLayer(*object, false);
        }
    }
    tintScreen_ = TintScreen::FindLast(TintScreenType::UI);
    tintScreenRef_ = tintScreen_ ? ObjectRef(&tintScreen_->GetGameObject()) : ObjectRef();
    return true;
}

Routine MoveToTintStepGraph::RunStep(GameTutorialGraphData&, const TutorialParamDefault&) {
    if (TintScreen* tint = Alive(tintScreen_, tintScreenRef_)) {
        for (const ObjectRef& ref : found_) {
            if (GameObject* object = ref.Get()) tint->MoveElementHere(object, false);
        }
    }
    co_await NextFrame();
}

bool ClearTintStepGraph::StepStart(GameTutorialGraphData&, const TutorialParamDefault&) {
    tintScreen_ = TintScreen::FindLast(TintScreenType::UI);
    tintScreenRef_ = tintScreen_ ? ObjectRef(&tintScreen_->GetGameObject()) : ObjectRef();
    return true;
}

Routine ClearTintStepGraph::RunStep(GameTutorialGraphData&, const TutorialParamDefault&) {
    if (TintScreen* tint = Alive(tintScreen_, tintScreenRef_)) tint->ClearElements();
    co_await NextFrame();
}

// ---- wait ----

bool WaitTimeStepGraph::StepStart(GameTutorialGraphData& tutorial, const TutorialParamDefault&) {
    if (TutorialController* controller = tutorial.CurrentController()) controller->BlockInput(true);
    return true;
}

Routine WaitTimeStepGraph::RunStep(GameTutorialGraphData&, const TutorialParamDefault&) {
    co_await Seconds(time);
}

void WaitTimeStepGraph::StepEnd(GameTutorialGraphData& tutorial, const TutorialParamDefault&) {
    if (TutorialController* controller = tutorial.CurrentController()) controller->BlockInput(false);
}

// ---- waiting for the tap ----

namespace {
struct WaitState {
    HelperTutorialClick* tutorialClick = nullptr;
    ObjectRef tutorialClickObject;
    Button* buttonHelpClick = nullptr;
    ObjectRef buttonObject;
    ScopedConnection buttonListener;
    ScopedConnection clickListener;
    bool isHelperClick = false;
    bool isHelpClickButton = false;
    std::function<void()> clickCallback;
};
// The state is static rather than part of the coroutine, so the click listeners capture nothing
// and cannot refer to a coroutine frame that is gone.
WaitState& Wait() {
    static WaitState state;
    return state;
}
}  // namespace

Routine WaitSelectObjectStepHelper::WaitSelectObject(GameObject* findGO, HelperType helperType,
                                                     std::function<void()> onClick) {
    WaitState& w = Wait();
    w.clickCallback = std::move(onClick);
    if (!findGO) co_return;
    if (helperType == HelperType::Button) {
        Button* button = findGO->GetComponentInChildren<Button>();
        // Having no button to press counts as a tap, so the tutorial goes on instead of hanging.
        if (!button) {
            if (w.clickCallback) w.clickCallback();
            co_return;
        }
        // Reset before subscribing, or a click from an earlier step would end this wait at once.
        w.isHelpClickButton = false;
        w.buttonHelpClick = button;
        w.buttonObject = ObjectRef(&button->GetGameObject());
        w.buttonListener = button->onClick.Subscribe([] {
            Wait().isHelpClickButton = true;
            if (Wait().clickCallback) Wait().clickCallback();
        });
        Until buttonClicked([] { return Wait().isHelpClickButton; });
        co_await buttonClicked;
        // The button's bounce plays out first.
        if (const auto* custom = dynamic_cast<const CustomButton*>(button); custom && custom->IsBounce())
            co_await Seconds(0.2);
        co_return;
    }
    // Helper types other than Button and Click fall through: the coroutine ends without waiting or
    // calling back.
    if (helperType == HelperType::Click) {
        // Added for this wait; Clear removes it again, so repeated steps on one object do not pile
        // up catchers.
        auto& click = findGO->AddComponent<HelperTutorialClick>();
        w.tutorialClick = &click;
        w.tutorialClickObject = ObjectRef(findGO);
        w.isHelperClick = false;
        w.clickListener = click.onClick.Subscribe([] {
            Wait().isHelperClick = true;
            if (Wait().clickCallback) Wait().clickCallback();
        });
        Until helperClicked([] { return Wait().isHelperClick; });
        co_await helperClicked;
    }
}

void WaitSelectObjectStepHelper::Clear() {
    WaitState& w = Wait();
    if (w.tutorialClick && w.tutorialClickObject) Component::Destroy(w.tutorialClick);
    w.tutorialClick = nullptr;
    w.tutorialClickObject = ObjectRef();
    // Without this a later press of the button would still call the stored callback, which
    // captures the step.
    w.buttonListener.Release();
    w.buttonHelpClick = nullptr;
    w.buttonObject = ObjectRef();
}

}  // namespace tt
