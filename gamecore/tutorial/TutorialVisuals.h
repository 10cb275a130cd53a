#pragma once
// What tutorial steps show: the pointing arrow, the circling "select" effect, the hint box with
// the guide, the click catcher, the idle-hint arrow point, and the checkers that ask the
// controller to start tutorials. Visuals are interface objects (under the controller's
// `tutorUIVisual`); a `TutorialFollow` keeps one on its target, an interface element or a world
// object seen through the main camera, so it stays on it while the view pans and zooms.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ObjectRef.h"
#include "gamecore/data/EnumID.h"

namespace tt {

template <typename T>
class FieldTable;
class Button;
class ComponentRegistry;
class Image;
class Sprite;
class GamePlayer;
class GameTutorialGraphData;
class ITutorialCondition;
class RectTransform;
class Text;
class TutorialController;
class TutorialEntity;

// Keeps its object on the target's centre (canvas space) every frame.
class TutorialFollow : public Component {
public:
    void SetTarget(GameObject& target);
    // The target's centre and size in canvas space (pixels, y up); false when it is gone.
    static bool TargetRect(const GameObject& target, Rect& out);

protected:
    void LateUpdate() override;

private:
    ObjectRef target_;
    Rect last_;
};

// The pointing arrow. Its drawing stays wholly on the screen (the safe area): where it would leave
// it on the side it is turned to, it hangs on the other side of the point, turned round to point
// back; what still sticks out is slid in.
class TutorialArrow : public Component {
public:
    static void Describe(FieldTable<TutorialArrow>& table);
    Transform* inner = nullptr;  // the drawing, pointing down at the target
    float bob = 16;              // pixels
    float bobSpeed = 5;          // radians a second
    bool isStatic = false;

    // At (x, y) in canvas space, turned by `rotate` degrees about that point; the drawing sits
    // `distance` pixels from it.
    void InitPosition(float x, float y, float rotate, float distance = 0);
    void MoveBetweenTwoPoints(Vec2 point1, Vec2 point2);
    void MoveToPoint(float x, float y, float duration);
    void ShowInner(bool isShow);
    void SetStatic() { isStatic = true; }
    // Lays the drawing out where the arrow stands now (after whatever moved it this frame).
    void Place();
    // Whether the drawing hangs on the other side of the point to stay on the screen.
    bool IsTurnedRound() const { return turnedRound_; }

protected:
    void Update() override;

private:
    // How far the drawing, at `lift` from the point, must move to be wholly on the screen.
    Vec2 Overflow(float lift);

    float distance_ = 0;
    float phase_ = 0;
    float rotation_ = 0;  // as asked, before any turning round
    bool turnedRound_ = false;
    bool isMoveBetween_ = false;
    Vec2 point1_, point2_;
    Tween move_;
};

// An arrow that also shows what a merge makes: an icon beside the drawing, hidden until set.
class TutorialArrowMerge : public TutorialArrow {
public:
    static void Describe(FieldTable<TutorialArrowMerge>& table);
    Image* mergeIcon = nullptr;

    void SetMergeIcon(const Sprite& sprite);

protected:
    void Awake() override;
};

class SelectFly : public Component {
public:
    static void Describe(FieldTable<SelectFly>& table);
    float radiusX = 60, radiusY = 60, speed = 4;
    Vec2 offset;
    Transform* innerFly = nullptr;
    float angle = 0;

    void SetParam(float rx, float ry, float flySpeed, float offsetX, float offsetY);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Routine ShowLater();
};

// The click catcher a step adds to an object (a world object reports through ForceClick when the
// location selects it).
class HelperTutorialClick : public Component, public IPointerClickHandler {
public:
    Event<> onClick;
    bool IsClick() const { return isClick_; }
    void ForceClick();
    void OnPointerClick(PointerEventData& data) override;

private:
    bool isClick_ = false;
};

// The guide character: a face that says a text, fading it in. Long texts get the smaller font.
class Chibik : public Component {
public:
    static void Describe(FieldTable<Chibik>& table);
    Text* textSay = nullptr;
    Transform* face = nullptr;
    Image* icon = nullptr;  // shown beside the text by SetIconState
    Button* nextButton = nullptr;
    Button* readButton = nullptr;
    int sizeSmallText = 24;
    float widthSmallText = 0;  // 0 keeps the width
    bool isContinue = false;
    bool showReadButton = false;

    void Say(const std::string& text);
    // Shows an icon with the text, which moves up to make room.
    void SetIconState(const Sprite& sprite);
    void SetActiveCurrencyIcon(bool /*isActive*/) {}
    void DestroyNextButton();
    void ReadButton() { showReadButton = true; }
    void ChangeButtonsVisibility(bool isNextActive, bool isReadActive);
    void TapContinue() { isContinue = true; }
    bool IsContinue() const { return isContinue; }

protected:
    void Start() override;
    void Update() override;

private:
    float phase_ = 0;
    int normalSize_ = 0;
    Tween textAnim_;
};

// A hint box (top, bottom or small bottom): a text, optionally said by the guide, and a tap
// target over the whole screen for "tap anywhere" steps.
class ISayText {
public:
    virtual ~ISayText() = default;
    virtual GameObject& SayObject() = 0;
    virtual bool IsUI() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetPosition(Vec2 position) = 0;
    // Moves the box to the other end of the screen when it would cover the target (canvas space).
    virtual void KeepClearOf(const Rect& /*target*/) {}
    virtual void Destroy() = 0;
    virtual GameObject* AnyTap() = 0;
};

class Hint : public Component, public ISayText {
public:
    static void Describe(FieldTable<Hint>& table);
    Text* hintText = nullptr;
    Chibik* chibik = nullptr;
    GameObject* anyTap = nullptr;
    GameObject* anyTapLabel = nullptr;  // "tap anywhere", shown with the tap target
    RectTransform* card = nullptr;      // the box that keeps clear of the target
    float closeSeconds = 0.15f;

    GameObject& SayObject() override { return GetGameObject(); }
    bool IsUI() const override { return true; }
    void SetText(const std::string& text) override;
    const std::string& GetText() const;
    // The box keeps its place in its layout.
    void SetPosition(Vec2) override {}
    void KeepClearOf(const Rect& target) override;
    // Plays the closing (a short shrink) and goes.
    void Destroy() override;
    void Complete();
    GameObject* AnyTap() override;

private:
    Tween close_;
};

// An idle hint: after the player has not touched the screen for a while, an arrow points at the
// button (or world object) it sits on, while its condition holds and the tutorial's entity has the
// arrow-point flag set. A tap on it clears the flag unless it shows for ever.
class ArrowPoint : public Component {
public:
    static void Describe(FieldTable<ArrowPoint>& table);
    std::string arrow;  // template
    EnumID conditionType;
    std::int32_t tutorData = 0;  // id of the tutorial whose entity holds the flag
    float angle = 30;
    float timeWait = 5;
    float startOffset = 1.5f;
    float timeUpdateCondition = 0;
    bool isInitOnStart = true;
    bool isInfinityShow = false;
    bool isUI = true;
    bool isDisableOnCondition = false;

    void Construct(GamePlayer* lordPlayer) { player_ = lordPlayer; }
    void InitPoint();
    void Activate();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine Cycle();
    void ShowArrow();
    void RemoveArrow();
    void OnTap();

    TutorialController* tutorialController_ = nullptr;
    ObjectRef tutorialArrow_;
    ITutorialCondition* useCondition_ = nullptr;
    double startTime_ = 0;
    TutorialEntity* tutorEntity_ = nullptr;
    Button* btn_ = nullptr;
    ScopedConnection btnClick_;
    GamePlayer* player_ = nullptr;
    RoutineHandle cycle_;
};

// Asks the controller every half second for the first of its kinds that may start.
class TutorChecker : public Component {
public:
    static void Describe(FieldTable<TutorChecker>& table);
    std::vector<std::int32_t> tutors;
    TutorialController* tutorial = nullptr;

protected:
    void Start() override;

private:
    Routine Check();
};

void RegisterTutorialComponents(ComponentRegistry& registry);

}  // namespace tt
