#pragma once
// The hearts counter of the home screen: the number of hearts (or the unlimited-hearts icon) and
// the time to the next heart, "FULL" when full. A press asks for hearts unless they are full or
// unlimited.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace tt {

template <typename T>
class FieldTable;
class Button;
class GameObject;
class GamePlayer;
class MainPlayEntity;
class Text;

class HeartDisplay : public Component {
public:
    static void Describe(FieldTable<HeartDisplay>& table);

    void Construct(GamePlayer* player);

    Text* countText = nullptr;
    Text* timeText = nullptr;
    GameObject* infinityIcon = nullptr;
    // Shown while hearts can be bought (neither full nor unlimited).
    GameObject* plusBadge = nullptr;

    void Refresh();
    void ShowTimeLeft(std::int64_t seconds);
    void Press();

protected:
    void Start() override;

private:
    GamePlayer* player_ = nullptr;
    MainPlayEntity* progress_ = nullptr;
    Button* button_ = nullptr;
    bool ticked_ = false;
};

}  // namespace tt
