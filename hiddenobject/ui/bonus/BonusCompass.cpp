/*
 * Chooses an object for the player to collect and keeps a marker in the location pointing at it
 * until the timer ends or the level restarts. Activate disables the button and starts the timer;
 * after that the marker's own completion event drives NextPoint, which chooses again from the
 * current slots. The marker is found or made on first use and shared by later runs in the same
 * location.
 */
#include "hiddenobject/ui/bonus/BonusCompass.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/templates/Template.h"
#include "gamecore/model/SRandom.h"
#include "hiddenobject/ui/bonus/CompassPoint.h"
#include "hiddenobject/world/HiddenLocationObject.h"
#include "hiddenobject/world/Location.h"
#include "hiddenobject/world/LocationObjects.h"

namespace tt {

void BonusCompass::Describe(FieldTable<BonusCompass>& t) {
    t.Field("compassPoint", &BonusCompass::compassPoint);
}

HiddenLocationObject* BonusCompass::FindTarget(const LocationObjects& objects, const Slots& slots) {
    const int filled = static_cast<int>(
        std::count_if(slots.begin(), slots.end(), [](int id) { return id != HiddenGameEntity::EmptySlot; }));
    // Nearly full means at most two free slots: in a row of seven, five filled is enough, since 5
    // > 4. From then on any id may be completed, not just goal ids, because freeing slots matters
    // more.
    const bool nearlyFull = filled > static_cast<int>(slots.size()) - 3;
    // The id with the most members in the slots; on a tie the one that comes first.
    int best = HiddenGameEntity::EmptySlot, bestCount = 0;
    for (int id : slots) {
        if (id == HiddenGameEntity::EmptySlot || !(nearlyFull || objects.IsIdInGoal(id))) continue;
        const int count = static_cast<int>(std::count(slots.begin(), slots.end(), id));
        if (count > bestCount) best = id, bestCount = count;
    }
    // The best group may have no further object to find in the location; then the choice falls
    // through to a random object that a goal can still take.
    if (bestCount > 0) {
        if (HiddenLocationObject* o = objects.FindLocationObjectNotGoal(best)) return o;
    }
    std::vector<HiddenLocationObject*> wanted;
    for (HiddenLocationObject* o : objects.Objects()) {
        if (objects.CheckInCanGoalAdd(*o)) wanted.push_back(o);
    }
    if (wanted.empty()) return nullptr;
    return wanted[static_cast<std::size_t>(SRandom::Range(0, static_cast<std::int32_t>(wanted.size())))];
}

void BonusCompass::OnStartBonus() {
    Connections().Add(hiddenEntity->onRestartLevel.Subscribe([this] { End(); }));
}

bool BonusCompass::CanActivateBonus() {
    const Location* current = CurrentLocation();
    const LocationObjects* objects = current ? current->GetLocationObjects() : nullptr;
    // The target found here is only tested, not kept. NextPoint searches again, so a random choice
    // may fall on a different object.
    return hiddenEntity && objects && FindTarget(*objects, hiddenEntity->PlacesSlots()) != nullptr;
}

CompassPoint* BonusCompass::EnsureMarker() {
    // The reference decides whether the old marker still exists. Returning early here also keeps
    // onCompleteUse subscribed only once per marker.
    if (CompassPoint* m = Marker()) return m;
    Location* current = CurrentLocation();
    if (!current) return nullptr;
    GameObject& root = current->GetGameObject();
    // The search includes inactive objects, since a marker that is not in use is hidden.
    marker_ = root.GetComponentInChildren<CompassPoint>(true);
    if (!marker_ && compassPoint) {
        GameObject* made = compassPoint->Instantiate(nullptr, &root);
        marker_ = made ? made->GetComponent<CompassPoint>() : nullptr;
    }
    if (!marker_) return nullptr;
    markerRef_ = ObjectRef(&marker_->GetGameObject());
    marker_->GetGameObject().SetActive(false);
    Connections().Add(marker_->onCompleteUse.Subscribe([this] { NextPoint(); }));
    return marker_;
}

void BonusCompass::Activate() {
    SetDisable(true);
    // The timer has to start before NextPoint, which looks for a target only while IsRun is true
    // and would otherwise hide the marker.
    InnerTimerTick([this] { End(); }, kSeconds);
    NextPoint();
}

void BonusCompass::NextPoint() {
    CompassPoint* m = EnsureMarker();
    if (!m) return;
    const Location* current = CurrentLocation();
    const LocationObjects* objects = current ? current->GetLocationObjects() : nullptr;
    HiddenLocationObject* target =
        IsRun() && objects ? FindTarget(*objects, hiddenEntity->PlacesSlots()) : nullptr;
    if (target)
        m->ArrowTo(*target);
    else
        m->Hide();
}

void BonusCompass::End() {
    StopTimer();
    // Marker is used rather than EnsureMarker, so a restart before any use does not create one
    // just to hide it.
    if (CompassPoint* m = Marker()) m->Hide();
    SetDisable(false);
}

}  // namespace tt
