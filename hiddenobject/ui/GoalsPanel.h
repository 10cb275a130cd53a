#pragma once
// The goals of the level: a view per goal that some object of the location can meet, counting
// down as objects land; when every goal is reached the level completes two seconds later.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace tt {

template <typename T>
class FieldTable;
class GamePlayer;
class GoalView;
class HiddenGameEntity;
class LocationManager;
class LocationObjects;
class SparkleBurst;
class Template;
class Transform;

class GoalsPanel : public Component {
public:
    static void Describe(FieldTable<GoalsPanel>& table);

    // The template of one goal view, and where the views go.
    std::shared_ptr<const Template> originGoal;
    Transform* parent = nullptr;
    SparkleBurst* celebration = nullptr;  // optional: the burst when the last goal is met

    void Construct(LocationManager* locationManager, GamePlayer* player);

    void UpdateGoals();
    void CheckCompleteAll();
    const std::vector<GoalView*>& Goals() const { return goals_; }

protected:
    void Start() override;

private:
    LocationManager* locationManager_ = nullptr;
    GamePlayer* player_ = nullptr;
    HiddenGameEntity* hiddenEntity_ = nullptr;
    LocationObjects* locationObjects_ = nullptr;
    std::vector<GoalView*> goals_;
};

}  // namespace tt
