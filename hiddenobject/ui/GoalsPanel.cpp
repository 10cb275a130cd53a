/*
 * Builds the goal views of a level and turns goal updates into counts and finally into the end of
 * the level. Construct must run before Start, which subscribes to the entity and fills the list of
 * views. Each update then recounts the open goals, and the one that closes the last goal starts
 * the delayed completion.
 */
#include "hiddenobject/ui/GoalsPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/FieldTable.h"
#include "engine/templates/Template.h"
#include "engine/ui/RectTransform.h"
#include "gamecore/model/GamePlayer.h"
#include "hiddenobject/loader/LocationManager.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/GoalView.h"
#include "hiddenobject/ui/SparkleBurst.h"
#include "hiddenobject/world/HiddenLocationObject.h"
#include "hiddenobject/world/Location.h"
#include "hiddenobject/world/LocationObjects.h"

namespace tt {

void GoalsPanel::Describe(FieldTable<GoalsPanel>& t) {
    t.Field("originGoal", &GoalsPanel::originGoal);
    t.Field("parent", &GoalsPanel::parent);
    t.Field("celebration", &GoalsPanel::celebration);
}

void GoalsPanel::Construct(LocationManager* manager, GamePlayer* p) {
    locationManager_ = manager;
    player_ = p;
}

void GoalsPanel::Start() {
    if (player_) {
        hiddenEntity_ = &player_->GetOneEntity<HiddenGameEntity>();
        Connections().Add(hiddenEntity_->onUpdateGoals.Subscribe([this] { UpdateGoals(); }));
    }
    Location* location = locationManager_ ? locationManager_->CurrentLocation() : nullptr;
    locationObjects_ = location ? location->GetLocationObjects() : nullptr;
    if (!locationObjects_ || !originGoal) return;
    GameObject& into = parent ? parent->GetGameObject() : GetGameObject();
    for (const LevelGoal& goal : locationObjects_->Goals()) {
        HiddenLocationObject* sample = locationObjects_->FindLocationObject(goal.idObject);
        // A goal without a matching object gets no view, so it does not hold back the completion
        // of the level either.
        if (!sample) continue;
        GameObject* made = originGoal->Instantiate(nullptr, &into);
        GoalView* view = made ? made->GetComponent<GoalView>() : nullptr;
        if (!view) continue;
        view->SetIcon(sample->GetPreviewSprite());
        view->SetCount(goal.count);
        view->SetGoal(goal);
        goals_.push_back(view);
    }
}

void GoalsPanel::UpdateGoals() {
    if (!locationObjects_) return;
    for (GoalView* view : goals_) {
        // Skipping finished views makes Complete run once per view, however many updates follow.
        if (view->IsComplete()) continue;
        // Counted afresh from the location on each update: with a goal of 6 and 4 found the view
        // shows 2.
        const int remaining = view->Goal().count - locationObjects_->FindCountGoal(view->Goal().idObject);
        if (remaining <= 0) {
            view->Complete();
            CheckCompleteAll();
            view->SetCount(0);
        } else {
            view->SetCount(remaining);
        }
    }
}

void GoalsPanel::CheckCompleteAll() {
    // UpdateGoals calls this right after each completed view, so the test first passes on the last
    // one.
    if (!std::all_of(goals_.begin(), goals_.end(), [](const GoalView* v) { return v->IsComplete(); })) return;
    Connections().Release();  // no further goal updates once all are met
    // The last goal: a burst over the middle of the screen while the win waits.
    if (celebration) {
        // When the parent is not a RectTransform, or there is none, the burst plays at its own
        // position.
        const RectTransform* area = dynamic_cast<const RectTransform*>(celebration->GetTransform().Parent());
        celebration->Play(area ? area->WorldRect().Center() : celebration->GetTransform().WorldPosition());
    }
    RunAfter(this, 2.0, [this] {
        if (hiddenEntity_) hiddenEntity_->CompleteLevel();
    });
}

}  // namespace tt
