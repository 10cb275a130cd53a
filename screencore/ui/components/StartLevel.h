#pragma once
// The start button of the home screen: "Level <n>" (or "START" before the introductory level is
// passed) on a face that shows the level's difficulty, pressed faces while held, and the start
// boosters the win streak brings. A click starts the level: the heart popup when no heart is
// left, the level itself before the introductory level is passed, else the start-booster popup.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace tt {

template <typename T>
class FieldTable;
class Button;
class GameObject;
class GamePlayer;
class LocalizedText;
class MainPlayEntity;
class RectTransform;
class ScreenRoot;
class Template;

class StartLevel : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static void Describe(FieldTable<StartLevel>& table);

    void Construct(GamePlayer* player, ScreenRoot* screenRoot);

    std::vector<LocalizedText*> levelText;
    RectTransform* textTransform = nullptr;
    GameObject* normState = nullptr;
    GameObject* normStateDown = nullptr;
    GameObject* hardState = nullptr;
    GameObject* hardStateDown = nullptr;
    GameObject* superHardState = nullptr;
    GameObject* superHardStateDown = nullptr;
    GameObject* boosters = nullptr;
    std::shared_ptr<const Template> boosterOriginal;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    // What a click of the Button on the same object does (released over the button: a press
    // that slides off it starts nothing).
    void Press();
    // One booster icon per win-streak step.
    void StartBoosters();

protected:
    void Start() override;

private:
    int DifficultyIndex() const;
    void ShowPressed(bool pressed);

    GamePlayer* player_ = nullptr;
    ScreenRoot* screenRoot_ = nullptr;
    MainPlayEntity* progress_ = nullptr;
    Vec2 posTextDefault_;
    Button* button_ = nullptr;
};

}  // namespace tt
