#pragma once
// One goal of the goals panel: the object's picture and how many are still to find; when the goal
// is reached it pulses, shows its tick and then shrinks away.
#include <vector>

#include "engine/core/Component.h"
#include "hiddenobject/data/LevelGoal.h"

namespace tt {

template <typename T>
class FieldTable;
class GameObject;
class Image;
class SparkleBurst;
class Sprite;
class Text;
class Transform;

class GoalView : public Component {
public:
    static void Describe(FieldTable<GoalView>& table);

    Text* countText = nullptr;
    std::vector<Image*> icons;
    Image* completeIcon = nullptr;
    GameObject* completeBack = nullptr;
    Transform* inner = nullptr;
    SparkleBurst* sparkle = nullptr;  // optional: bursts when the goal is met

    void SetIcon(const Sprite& sprite);
    void SetCount(int count);
    void Complete();

    bool IsComplete() const { return isComplete_; }
    const LevelGoal& Goal() const { return goal_; }
    void SetGoal(LevelGoal value) { goal_ = value; }

private:
    bool isComplete_ = false;
    LevelGoal goal_;
    int shownCount_ = 0;
};

}  // namespace tt
