#pragma once
// A tab button of the home screen. A press raises onSelect unless the tab is selected or locked;
// the screen answers with SelectNorm (the select animation, whose end calls CompleteSelect) or
// Deselect. A tab marked isSelectByDefault shows itself selected from the start.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "screencore/ui/components/TypeMainButton.h"

namespace tt {

template <typename T>
class FieldTable;
class Button;
class GameObject;
class RectTransform;

class MainButton : public Component {
public:
    static void Describe(FieldTable<MainButton>& table);

    bool isSelectByDefault = false;
    TypeMainButton typeMainButton = TypeMainButton::Main;
    GameObject* lockState = nullptr;
    GameObject* normState = nullptr;
    // Shown while the tab is selected; the icon grows to selectScale.
    GameObject* selectState = nullptr;
    RectTransform* icon = nullptr;
    Vec2 selectScale{1.2f, 1.2f};
    float selectTime = 0.2f;

    Event<TypeMainButton> onSelect;

    TypeMainButton TypeButton() const { return typeMainButton; }
    bool IsSelect() const { return isSelect_; }
    bool IsLock() const { return isLock_; }

    void SetLock(bool isLock);
    void SelectNorm(std::function<void()> onCompleteSelect);
    void Deselect();
    void FastSelect();
    // The end of the select animation.
    void CompleteSelect();
    // What a press does.
    void Press();

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowSelected(bool selected, bool instant);

    Button* button_ = nullptr;
    bool isSelect_ = false;
    bool isLock_ = false;
    std::function<void()> onCompleteSelect_;
    Tween animation_;
};

}  // namespace tt
