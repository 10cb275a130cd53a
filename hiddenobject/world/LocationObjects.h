#pragma once
// The hidden objects and goals of one location: numbers the objects (spawn ids), walks and flies
// them every frame, counts collected objects per id, sends objects back into the location and
// pulls up to three objects of one goal into the slots (the magnet).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "hiddenobject/data/LevelGoal.h"

namespace tt {

template <typename T>
class FieldTable;
class GamePlayer;
class HiddenGameEntity;
class HiddenLocationObject;
class MainData;

class LocationObjects : public Component {
public:
    static void Describe(FieldTable<LocationObjects>& table);

    // Both may be null (a location shown without a player, as in the preview tool).
    void Construct(GamePlayer* player, MainData* data);
    // Called by the location: subscribes to the level flow and numbers the objects.
    void Init();
    void ParseObjects();

    void RestartLevel();
    void RestoreExactObjects(const std::vector<int>& spawnIds);
    void Magneto3Objects();

    int FindCountGoal(int idObject) const;
    bool IsIdInGoal(int idObject) const;
    bool CheckInCanGoalAdd(const HiddenLocationObject& object) const;
    HiddenLocationObject* FindLocationObject(int idObject) const;
    HiddenLocationObject* FindLocationObjectNotGoal(int idObject) const;
    // An empty goal (id 0, count 0) when none has that id.
    LevelGoal FindLevelGoal(int idObject) const;
    // By spawn id; null when out of range.
    HiddenLocationObject* ObjectBySpawn(int idSpawn) const;

    const std::vector<HiddenLocationObject*>& Objects() const { return objects_; }
    const std::vector<LevelGoal>& Goals() const { return goals_; }
    void SetGoals(std::vector<LevelGoal> list) { goals_ = std::move(list); }

    // A goal as templates write it: {"idObject": 27, "count": 3}.
    struct GoalField;
    void SetGoalFields(std::vector<GoalField> fields);

protected:
    void Update() override;

private:
    void CompleteFly();

    std::vector<LevelGoal> goals_;
    std::vector<HiddenLocationObject*> objects_;
    GamePlayer* player_ = nullptr;
    HiddenGameEntity* hiddenEntity_ = nullptr;
    MainData* data_ = nullptr;
};

}  // namespace tt
