/*
 * Keeps the list of hidden objects under one location together with its goals, and links them to
 * the player's level state. Init comes first: it subscribes to the level events and builds the
 * list, whose order gives every object its spawn id. From then on Update ticks the objects, while
 * the level events send them back to the location or trigger the magnet. Progress is not stored
 * here: counts and candidates are worked out on demand by asking the objects whether they are in
 * the goal.
 */
#include "hiddenobject/world/LocationObjects.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/templates/FieldTable.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/SRandom.h"
#include "hiddenobject/data/MainData.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/world/HiddenLocationObject.h"
#include "hiddenobject/world/Location.h"

namespace tt {
struct LocationObjects::GoalField {
    static void Describe(FieldTable<GoalField>& t) {
        t.Field("idObject", &GoalField::idObject);
        t.Field("count", &GoalField::count);
    }
    int idObject = 0;
    int count = 0;
};

// Replaces the whole goal list, so goals set earlier do not survive.
void LocationObjects::SetGoalFields(std::vector<GoalField> fields) {
    goals_.clear();
    for (const GoalField& f : fields) goals_.push_back({f.idObject, f.count});
}

void LocationObjects::Describe(FieldTable<LocationObjects>& t) {
    t.Field("goals", &LocationObjects::SetGoalFields);
}

void LocationObjects::Construct(GamePlayer* p, MainData* d) {
    player_ = p;
    data_ = d;
}

void LocationObjects::Init() {
    // Dropping the old connections first lets Init run again without handling an event twice. It
    // also covers the per-object connections that ParseObjects adds.
    Connections().Release();
    hiddenEntity_ = nullptr;
    if (player_) {
        hiddenEntity_ = &player_->GetOneEntity<HiddenGameEntity>();
        Connections().Add(hiddenEntity_->onRestartLevel.Subscribe([this] { RestartLevel(); }));
        Connections().Add(hiddenEntity_->onRestoreObjects.Subscribe(
            [this](std::vector<int> ids) { RestoreExactObjects(ids); }));
        Connections().Add(hiddenEntity_->onMagneto3Objects.Subscribe([this] { Magneto3Objects(); }));
    }
    ParseObjects();
}

void LocationObjects::ParseObjects() {
    objects_ = GetGameObject().GetComponentsInChildren<HiddenLocationObject>(true);
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        HiddenLocationObject& object = *objects_[i];
        object.SetMoveObject(data_ ? data_->MoveData().GetMoveObject(object.IDObject()) : nullptr);
        Connections().Add(object.onCompleteFly.Subscribe([this] { CompleteFly(); }));
        // The spawn id is the index in objects_. ObjectBySpawn depends on this, so the list must
        // not be reordered or filtered without renumbering.
        object.SetIDSpawn(static_cast<int>(i));
    }
}

void LocationObjects::CompleteFly() {
    if (hiddenEntity_) hiddenEntity_->NotifyUpdateGoal();
}

void LocationObjects::Update() {
    // The loop runs over a copy, so a tick that leads to objects_ being rebuilt cannot invalidate
    // the iteration.
    for (HiddenLocationObject* object : std::vector<HiddenLocationObject*>(objects_)) {
        if (!object->IsBeingDestroyed()) object->TickObject();
    }
}

void LocationObjects::RestartLevel() {
    for (HiddenLocationObject* object : objects_) object->Restart();
    // The undo stack holds pointers to collected objects. After a restart they are all back in the
    // location, so none may remain there to be undone.
    if (Location* location = GetGameObject().GetComponentInParent<Location>()) location->ClearStackSelected();
}

void LocationObjects::RestoreExactObjects(const std::vector<int>& spawnIds) {
    for (HiddenLocationObject* object : objects_) {
        if (std::find(spawnIds.begin(), spawnIds.end(), object->IDSpawn()) != spawnIds.end())
            object->Restart();
    }
}

int LocationObjects::FindCountGoal(int idObject) const {
    // Counted afresh from the objects on each call, so a restart or restore needs no counter to be
    // corrected.
    return static_cast<int>(std::count_if(
        objects_.begin(), objects_.end(),
        [&](const HiddenLocationObject* o) { return o->IDObject() == idObject && o->IsInGoal(); }));
}

bool LocationObjects::IsIdInGoal(int idObject) const {
    return std::any_of(goals_.begin(), goals_.end(),
                       [&](const LevelGoal& g) { return g.idObject == idObject; });
}

bool LocationObjects::CheckInCanGoalAdd(const HiddenLocationObject& object) const {
    // True for an object that is still wanted: its id belongs to a goal and it has not been
    // collected yet.
    return IsIdInGoal(object.IDObject()) && !object.IsInGoal();
}

HiddenLocationObject* LocationObjects::FindLocationObject(int idObject) const {
    for (HiddenLocationObject* o : objects_) {
        if (o->IDObject() == idObject) return o;
    }
    return nullptr;
}

HiddenLocationObject* LocationObjects::FindLocationObjectNotGoal(int idObject) const {
    for (HiddenLocationObject* o : objects_) {
        if (o->IDObject() == idObject && !o->IsInGoal()) return o;
    }
    return nullptr;
}

LevelGoal LocationObjects::FindLevelGoal(int idObject) const {
    for (const LevelGoal& g : goals_) {
        if (g.idObject == idObject) return g;
    }
    return {};
}

HiddenLocationObject* LocationObjects::ObjectBySpawn(int idSpawn) const {
    if (idSpawn < 0 || idSpawn >= static_cast<int>(objects_.size())) return nullptr;
    return objects_[static_cast<std::size_t>(idSpawn)];
}

void LocationObjects::Magneto3Objects() {
    const Camera* camera = Camera::Main();
    const Vec2 center = camera ? camera->GetTransform().WorldPosition() : Vec2{};
    // Wanted objects by id, in the order the ids first appear, each group nearest first.
    std::vector<int> order;
    std::map<int, std::vector<HiddenLocationObject*>> groups;
    for (HiddenLocationObject* o : objects_) {
        if (!CheckInCanGoalAdd(*o)) continue;
        // The map sorts by id, so the order of appearance is kept apart: ids 27, 5, 27 give order
        // {27, 5}. The test must come before the next line, which creates the group.
        if (!groups.contains(o->IDObject())) order.push_back(o->IDObject());
        groups[o->IDObject()].push_back(o);
    }
    if (order.empty()) return;
    const int id =
        order.size() == 1
            ? order.front()
            : order[static_cast<std::size_t>(SRandom::Range(0, static_cast<std::int32_t>(order.size())))];
    std::vector<HiddenLocationObject*>& picked = groups[id];
    std::stable_sort(picked.begin(), picked.end(), [&](HiddenLocationObject* a, HiddenLocationObject* b) {
        // Squared lengths sort the same way as real distances and need no root. Equally distant
        // objects keep their list order.
        return (a->TRObj().WorldPosition() - center).LengthSquared() <
               (b->TRObj().WorldPosition() - center).LengthSquared();
    });
    // Never more than the free slots take: an object without a slot would count as collected
    // while it stays in the location.
    std::size_t room = 3;
    if (hiddenEntity_) {
        const auto& slots = hiddenEntity_->PlacesSlots();
        const auto empty = std::count(slots.begin(), slots.end(), HiddenGameEntity::EmptySlot);
        room = std::min(room, static_cast<std::size_t>(empty));
    }
    // With five wanted objects and two empty slots, room is 2 and the two nearest remain. With no
    // empty slot the list becomes empty and nothing is selected.
    if (picked.size() > room) picked.resize(room);
    Location* location = GetGameObject().GetComponentInParent<Location>();
    if (!location) return;
    for (HiddenLocationObject* o : picked) location->SelectHiddenObject(*o, true);
}

}  // namespace tt
