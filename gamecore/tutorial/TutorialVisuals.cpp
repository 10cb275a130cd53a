/*
 * Keeps tutorial pointers on their targets, runs the hint box with its speaking guide, and polls
 * for idle hints and tutorials to start. A follower turns its target into a canvas-space
 * rectangle, moves its own object to the centre and then has the arrow on it lay out its drawing
 * for that position. The idle hint's routine builds such a pair through the tutorial controller
 * and takes it down when the condition fails. Clicks on the catcher and on the guide's buttons set
 * flags that stay readable afterwards. Text given to a hint goes to the guide if it has a text
 * field, else to the plain label.
 */
#include "gamecore/tutorial/TutorialVisuals.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/tutorial/TutorialEntity.h"
#include "gamecore/screensystem/EnumIdField.h"
#include "gamecore/timings/CoreUtil.h"
#include "gamecore/tutorial/ITutorialCondition.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/ui/TintScreen.h"

namespace tt {
namespace {

// Climbs to the topmost parent and searches down from there, so a controller in the same tree wins
// over the current one. The result can be null; callers test it.
TutorialController* FindController(const GameObject& near) {
    GameObject* root = &const_cast<GameObject&>(near);
    while (root->Parent()) root = root->Parent();
    if (auto* found = root->GetComponentInChildren<TutorialController>(true)) return found;
    return TutorialController::Current();
}

}  // namespace

// ---- following a target ----

bool TutorialFollow::TargetRect(const GameObject& target, Rect& out) {
    // On false `out` is left untouched, which lets LateUpdate keep its last rectangle.
    if (!target.ActiveInHierarchy()) return false;
    // Interface elements are already in canvas space; the rest is for world objects.
    if (const auto* rect = dynamic_cast<const RectTransform*>(&target.GetTransform())) {
        out = rect->WorldRect();
        return true;
    }
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    std::vector<Vec2> corners;
    if (const auto* collider = target.GetComponentInChildren<PolygonCollider2D>()) {
        // The local box is taken corner by corner through the transform, so a rotated or scaled
        // collider still ends up inside the final rectangle.
        const Bounds2 b = collider->LocalBounds();
        const Transform& t = collider->GetTransform();
        if (!b.Empty())
            for (Vec2 c : {b.min, Vec2{b.max.x, b.min.y}, b.max, Vec2{b.min.x, b.max.y}})
                corners.push_back(t.TransformPoint(c));
    }
    // Without a usable collider the rectangle shrinks to a point of zero size, whose centre still
    // serves as the position.
    if (corners.empty()) corners.push_back(target.GetTransform().WorldPosition());
    const float height = Camera::ScreenSize().y;
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (Vec2 c : corners) {
        const Vec2 s = camera->WorldToScreenPoint(c);
        // Screen points count y from the top, canvas space from the bottom: at height 1080, a y of
        // 200 becomes 880.
        const Vec2 p{s.x, height - s.y};
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

// Follows at once instead of waiting for the next frame, so callers find the object already in
// place when the target can be located.
void TutorialFollow::SetTarget(GameObject& object) {
    target_ = ObjectRef(&object);
    LateUpdate();
}

void TutorialFollow::LateUpdate() {
    GameObject* object = target_.Get();
    // A target that is gone or inactive leaves the visual standing where it was; it is not hidden
    // here.
    if (!object || !TargetRect(*object, last_)) return;
    GetTransform().SetWorldPosition(last_.Center());
    // The side and the slide-in depend on where the arrow stands, so they are worked out again
    // after the move.
    if (auto* arrow = GetGameObject().GetComponent<TutorialArrow>()) arrow->Place();
}

// ---- arrow ----

void TutorialArrow::Describe(FieldTable<TutorialArrow>& t) {
    t.Field("inner", &TutorialArrow::inner);
    t.Field("bob", &TutorialArrow::bob);
    t.Field("bobSpeed", &TutorialArrow::bobSpeed);
}

// The angle is stored with its sign turned: `rotate` 30 becomes a rotation of -30. Place applies
// it at once and reuses it on later frames.
void TutorialArrow::InitPosition(float x, float y, float rotate, float distance) {
    GetTransform().SetWorldPosition({x, y});
    rotation_ = -rotate;
    distance_ = distance;
    Place();
}

void TutorialArrow::MoveBetweenTwoPoints(Vec2 point1, Vec2 point2) {
    point1_ = point1;
    point2_ = point2;
    isMoveBetween_ = true;
    GetTransform().SetWorldPosition(point1);
}

void TutorialArrow::MoveToPoint(float x, float y, float duration) {
    // The earlier move is ended first, or two tweens would pull the same transform.
    move_.Kill(false);
    move_ = Tweens::Move(GetTransform(), {x, y}, duration).SetLoops(-1, LoopType::Restart);
}

void TutorialArrow::ShowInner(bool isShow) {
    if (inner) inner->GetGameObject().SetActive(isShow);
}

void TutorialArrow::Update() {
    if (isMoveBetween_) {
        const Vec2 p = GetTransform().WorldPosition();
        const float d = Vec2::Distance(p, point2_);
        // The steps shrink with the distance, so the arrow would creep toward the end point
        // without quite landing; within 0.4 it counts as arrived and jumps back to the start.
        if (d < 0.4f) {
            GetTransform().SetWorldPosition(point1_);
        } else {
            // Speed is the remaining distance divided by 0.7 seconds: 140 pixels away it moves at
            // 200 pixels a second, 70 away at 100.
            const Vec2 step = (point2_ - p).Normalized() * (d / 0.7f) * Time::DeltaTime();
            GetTransform().SetWorldPosition(p + step);
        }
    }
    // A static arrow only stops bobbing; it is still laid out each frame, so it stays on the
    // screen if something moves it.
    if (!isStatic) phase_ += bobSpeed * Time::DeltaTime();
    Place();
}

// Really moves the drawing to the trial lift in order to measure it, so Place must set the final
// position afterwards. It measures under the current rotation and needs `inner` to be set.
Vec2 TutorialArrow::Overflow(float lift) {
    inner->SetLocalPosition({0, lift});
    // A drawing that is not an interface element is judged by its position alone, without its
    // size.
    std::vector<Vec2> corners{inner->WorldPosition()};
    if (const auto* rect = dynamic_cast<const RectTransform*>(inner)) {
        const auto c = rect->WorldCorners();
        corners.assign(c.begin(), c.end());
    }
    const Rect screen = Canvas::SafeArea();
    Vec2 lo = corners.front(), hi = corners.front();
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    // Pushed in from the low side first: a drawing wider than the screen keeps its start in sight.
    const auto along = [](float low, float high, float from, float to) {
        // On a screen from 0 to 1000, a drawing from -30 to 70 gives 30, one from 950 to 1050
        // gives -50, and one that fits gives 0.
        if (high - low > to - from || low < from) return from - low;
        return high > to ? to - high : 0.0f;
    };
    return {along(lo.x, hi.x, screen.x, screen.XMax()), along(lo.y, hi.y, screen.y, screen.YMax())};
}

// Works everything out afresh from the stored rotation, distance and phase, so calling it twice in
// a frame does not add up shifts or turns.
void TutorialArrow::Place() {
    if (!inner) return;
    // The drawing hangs from the point and bobs toward it. The side is chosen from the farthest
    // the bob takes it, so the bob never turns it round.
    const float reach = distance_ + std::abs(bob);
    const auto size = [](Vec2 v) { return std::abs(v.x) + std::abs(v.y); };
    // Each layout begins on the side asked for, so the arrow turns back by itself once there is
    // room again.
    GetTransform().SetLocalRotation(rotation_);
    Vec2 shift = Overflow(reach);
    turnedRound_ = false;
    if (size(shift) > 0.5f) {
        GetTransform().SetLocalRotation(rotation_ + 180);
        const Vec2 other = Overflow(reach);
        // The other side must be better by more than half a pixel, so near ties keep the asked
        // side: 40 against 39.8 stays, 40 against 10 turns.
        turnedRound_ = size(other) + 0.5f < size(shift);
        if (turnedRound_)
            shift = other;
        else
            GetTransform().SetLocalRotation(rotation_);
    }
    // The sine is mapped to 0..1, so the lift runs from `distance_` to `distance_ + bob`: with
    // distance 0 and bob 16, from 0 to 16, and 8 at phase 0.
    const float lift = distance_ + bob * (0.5f + 0.5f * std::sin(phase_));
    const Transform& own = GetTransform();
    const Vec2 at = own.WorldPosition();
    // The shift is in canvas space but the drawing is placed in local space. Subtracting two
    // converted points drops the arrow's position and keeps rotation and scale: turned by 180
    // degrees at scale 1, a shift of (10, 0) becomes (-10, 0).
    const Vec2 localShift = own.InverseTransformPoint(at + shift) - own.InverseTransformPoint(at);
    inner->SetLocalPosition(Vec2{0, lift} + localShift);
}

void TutorialArrowMerge::Describe(FieldTable<TutorialArrowMerge>& t) {
    t.Field("mergeIcon", &TutorialArrowMerge::mergeIcon);
}

// Must run before SetMergeIcon, or it would hide the icon just set.
void TutorialArrowMerge::Awake() {
    if (mergeIcon) mergeIcon->GetGameObject().SetActive(false);
}

void TutorialArrowMerge::SetMergeIcon(const Sprite& sprite) {
    if (!mergeIcon) return;
    mergeIcon->SetSprite(sprite);
    mergeIcon->GetGameObject().SetActive(true);
}

// ---- circling effect ----

void SelectFly::Describe(FieldTable<SelectFly>& t) {
    t.Field("radiusX", &SelectFly::radiusX);
    t.Field("radiusY", &SelectFly::radiusY);
    t.Field("speed", &SelectFly::speed);
    t.Field("innerFly", &SelectFly::innerFly);
}

// `angle` is kept, so new radii or speed carry on from the current point of the round at the next
// Update.
void SelectFly::SetParam(float rx, float ry, float flySpeed, float offsetX, float offsetY) {
    radiusX = rx;
    radiusY = ry;
    speed = flySpeed;
    offset = {offsetX, offsetY};
}

void SelectFly::Awake() {
    if (innerFly) innerFly->GetGameObject().SetActive(false);
}

void SelectFly::Start() {
    if (!innerFly) return;
    innerFly->SetLocalPosition({offset.x, offset.y + radiusY});
    StartRoutine(ShowLater());
}

// The drawing stays hidden for two frames, which gives Update time to put it on its path before it
// is seen.
Routine SelectFly::ShowLater() {
    co_await NextFrame();
    co_await NextFrame();
    if (innerFly) innerFly->GetGameObject().SetActive(true);
}

void SelectFly::Update() {
    // Radians: at speed 4 a full round takes about 1.6 seconds.
    angle += speed * Time::DeltaTime();
    if (innerFly)
        innerFly->SetLocalPosition(
            {offset.x + std::cos(angle) * radiusX, offset.y + std::sin(angle) * radiusY});
}

// ---- click catcher ----

void HelperTutorialClick::ForceClick() {
    // Set before the event fires, so a handler that asks IsClick already gets true. Nothing here
    // resets it.
    isClick_ = true;
    onClick.Invoke();
}

void HelperTutorialClick::OnPointerClick(PointerEventData&) {
    ForceClick();
}

// ---- the guide ----

void Chibik::Describe(FieldTable<Chibik>& t) {
    t.Field("textSay", &Chibik::textSay);
    t.Field("face", &Chibik::face);
    t.Field("nextButton", &Chibik::nextButton);
    t.Field("readButton", &Chibik::readButton);
    t.Field("sizeSmallText", &Chibik::sizeSmallText);
    t.Field("widthSmallText", &Chibik::widthSmallText);
    t.Field("icon", &Chibik::icon);
}

// Buttons are wired once, here; one assigned later is not listened to.
void Chibik::Start() {
    if (nextButton) Connections().Add(nextButton->onClick.Subscribe([this] { TapContinue(); }));
    if (readButton) Connections().Add(readButton->onClick.Subscribe([this] { ReadButton(); }));
}

void Chibik::Say(const std::string& text) {
    showReadButton = false;
    if (!textSay) return;
    // The font size is remembered before the first shrink and put back for each text. Otherwise a
    // short text after a long one would stay small, and the lines below would be counted at the
    // wrong size.
    if (normalSize_ == 0) normalSize_ = textSay->fontSize;
    textSay->fontSize = normalSize_;
    textSay->SetText(text);
    // The text fades in.
    textAnim_.Kill();
    // Alpha starts from zero for each text, even when the last fade was cut short.
    Color shown = textSay->color;
    shown.a = 0;
    textSay->color = shown;
    textAnim_ = Tweens::Fade(*textSay, 1.0f, 0.25f);
    // Four lines or more take the smaller font (and the wider box, when one is set).
    if (textSay->LineCount() >= 4) {
        textSay->fontSize = sizeSmallText;
        if (widthSmallText > 0) {
            auto& rect = textSay->GetRectTransform();
            rect.SetSizeDelta({widthSmallText, rect.SizeDelta().y});
        }
    }
}

// The text moves relative to where it stands, icon or not: two calls raise it by 120.
void Chibik::SetIconState(const Sprite& sprite) {
    if (icon) {
        icon->SetSprite(sprite);
        icon->GetGameObject().SetActive(true);
    }
    if (textSay) {
        auto& rect = textSay->GetRectTransform();
        rect.SetAnchoredPosition(rect.AnchoredPosition() + Vec2{0, 60});
    }
}

void Chibik::DestroyNextButton() {
    if (nextButton) GameObject::Destroy(&nextButton->GetGameObject());
    // Cleared so that a later visibility change or a second call skips the destroyed button.
    nextButton = nullptr;
}

void Chibik::ChangeButtonsVisibility(bool isNextActive, bool isReadActive) {
    if (nextButton) nextButton->GetGameObject().SetActive(isNextActive);
    if (readButton) readButton->GetGameObject().SetActive(isReadActive);
}

void Chibik::Update() {
    // The guide nods while it speaks.
    if (!face) return;
    // Runs whenever the component updates, whatever the text is doing: 4 degrees to either side,
    // about 2.1 seconds a cycle.
    phase_ += 3.0f * Time::DeltaTime();
    face->SetLocalRotation(4.0f * std::sin(phase_));
}

// ---- hint box ----

void Hint::Describe(FieldTable<Hint>& t) {
    t.Field("hintText", &Hint::hintText);
    t.Field("chibik", &Hint::chibik);
    t.Field("anyTap", &Hint::anyTap);
    t.Field("card", &Hint::card);
    t.Field("anyTapLabel", &Hint::anyTapLabel);
}

void Hint::KeepClearOf(const Rect& target) {
    if (!card) return;
    // The arrow hangs above the target: keep clear of that too.
    const Rect guarded{target.x, target.y - 40, target.w, target.h + 300};
    // For a target at y 500 with height 100, the guarded band runs from 460 to 860.
    if (!card->WorldRect().Overlaps(guarded)) return;
    // Mirrors the card top to bottom: anchors and pivot at y 0 with position 50, that is 50 above
    // the bottom, become 1 and -50, 50 below the top. The new place is not tested against the
    // target.
    const Vec2 anchor = card->AnchorMin();
    card->SetAnchorMin({anchor.x, 1 - anchor.y});
    card->SetAnchorMax({card->AnchorMax().x, 1 - card->AnchorMax().y});
    card->SetPivot({card->Pivot().x, 1 - card->Pivot().y});
    card->SetAnchoredPosition({card->AnchoredPosition().x, -card->AnchoredPosition().y});
}

void Hint::SetText(const std::string& text) {
    if (chibik && chibik->textSay) {
        chibik->Say(text);
    } else if (hintText) {
        hintText->SetText(text);
    }
}

const std::string& Hint::GetText() const {
    // Static, because the method returns a reference that must outlive the call when there is no
    // text object.
    static const std::string empty;
    // Must pick the same text object as SetText, or it would report a text that is not the one
    // shown.
    const class Text* shown = chibik && chibik->textSay ? chibik->textSay : hintText;
    return shown ? shown->GetText() : empty;
}

void Hint::Destroy() {
    // A second call during the closing is ignored, so the shrink is not restarted. The object
    // lives on until the tween ends and Complete removes it.
    if (close_.IsActive()) return;
    close_ = Tweens::Scale(GetTransform(), {0.2f, 0.2f}, closeSeconds).OnComplete([this] { Complete(); });
}

void Hint::Complete() {
    GameObject::Destroy(&GetGameObject());
}

GameObject* Hint::AnyTap() {
    if (anyTap) anyTap->SetActive(true);
    // The label appears only if there is something to tap; without a tap target the caller gets
    // null.
    if (anyTapLabel) anyTapLabel->SetActive(anyTap != nullptr);
    return anyTap;
}

// ---- idle-hint arrow point ----

void ArrowPoint::Describe(FieldTable<ArrowPoint>& t) {
    t.Field("arrow", &ArrowPoint::arrow);
    t.Field("conditionType", &ArrowPoint::conditionType);
    t.Field("tutorData", &ArrowPoint::tutorData);
    t.Field("angle", &ArrowPoint::angle);
    t.Field("timeWait", &ArrowPoint::timeWait);
    t.Field("startOffset", &ArrowPoint::startOffset);
    t.Field("timeUpdateCondition", &ArrowPoint::timeUpdateCondition);
    t.Field("isInitOnStart", &ArrowPoint::isInitOnStart);
    t.Field("isInfinityShow", &ArrowPoint::isInfinityShow);
    t.Field("isUI", &ArrowPoint::isUI);
    t.Field("isDisableOnCondition", &ArrowPoint::isDisableOnCondition);
}

// The controller is looked up first because InitPoint gives up without it. It also needs the
// player from Construct: if that comes after Start, InitPoint has to be called again.
void ArrowPoint::Start() {
    tutorialController_ = FindController(GetGameObject());
    if (tutorialController_) tutorialController_->AddArrowPoint(*this);
    if (isInitOnStart) InitPoint();
}

void ArrowPoint::OnDestroy() {
    // The controller was handed this object in Start and must drop it before it dies.
    if (tutorialController_) tutorialController_->RemoveArrowPoint(*this);
    btnClick_.Release();
}

void ArrowPoint::InitPoint() {
    if (!player_ || !tutorialController_) return;
    tutorEntity_ = player_->GetGameEntityById<TutorialEntity>(tutorData);
    if (!tutorEntity_) return;
    // If several conditions share the type, the last one wins. The pointer is borrowed from the
    // controller's list, and with no match it stays null and the arrow is never shown.
    useCondition_ = nullptr;
    for (const auto& condition : tutorialController_->Conditions())
        if (condition->GetTypeTutorial() == conditionType) useCondition_ = condition.get();
    if (tutorEntity_->IsActivateArrowPoint()) Activate();
}

// Does nothing before InitPoint has found the entity; after that, enabling the object again
// resumes the watch.
void ArrowPoint::OnEnable() {
    if (tutorEntity_ && tutorEntity_->IsActivateArrowPoint()) Activate();
}

void ArrowPoint::OnDisable() {
    // The arrow lives under the controller's visuals, not under this object, so it would stay
    // visible if it were not removed here.
    RemoveArrow();
}

void ArrowPoint::Activate() {
    // Only one cycle may run, since InitPoint and OnEnable can both ask for it.
    if (!IsActiveAndEnabled() || cycle_.Running()) return;
    cycle_ = StartRoutine(Cycle());
}

Routine ArrowPoint::Cycle() {
    for (;;) {
        const bool holds =
            useCondition_ && tutorialController_ && useCondition_->DoCondition(*tutorialController_);
        if (!tutorialArrow_ && holds) {
            // Shown only after the player has left the screen alone for a while.
            startTime_ = Time::RealtimeSinceStartup();
            // Each tap starts the count again: with `timeWait` 5 and a tap at 3 seconds, the arrow
            // comes at 8. RemoveArrow resets the same clock.
            while (Time::RealtimeSinceStartup() - startTime_ < timeWait) {
                if (CoreUtil::Instance().IsTapOnScreen()) startTime_ = Time::RealtimeSinceStartup();
                co_await NextFrame();
            }
            // Asked again because the condition may have stopped holding during the wait, which
            // does not check it.
            if (useCondition_->DoCondition(*tutorialController_)) ShowArrow();
        } else if (tutorialArrow_ && !holds) {
            RemoveArrow();
            if (isDisableOnCondition) {
                // With the flag cleared and the routine ended, enabling the object does not bring
                // the hint back until the flag is set again.
                if (tutorEntity_) tutorEntity_->ActivateArrowPoint(false);
                co_return;
            }
        }
        // Both branches suspend, which keeps the endless loop from blocking the frame. A longer
        // interval also means the arrow can outlast its condition by up to that time.
        if (timeUpdateCondition > 0)
            co_await Seconds(timeUpdateCondition);
        else
            co_await NextFrame();
    }
}

void ArrowPoint::ShowArrow() {
    if (!tutorialController_) return;
    GameObject* made = tutorialController_->CreateVisual(arrow, tutorialController_->tutorUIVisual);
    // Nothing is stored on failure, so Cycle still sees no arrow and tries again after another
    // idle wait.
    if (!made) return;
    tutorialArrow_ = ObjectRef(made);
    made->AddComponent<TutorialFollow>().SetTarget(GetGameObject());
    // Called for the angle; the zero position is replaced when the follower next finds its target.
    if (auto* drawn = made->GetComponent<TutorialArrow>()) drawn->InitPosition(0, 0, angle, 0);
    btn_ = GetGameObject().GetComponent<Button>();
    if (btn_) btnClick_ = btn_->onClick.Subscribe([this] { OnTap(); });
}

void ArrowPoint::OnTap() {
    if (!isInfinityShow && tutorEntity_) tutorEntity_->ActivateArrowPoint(false);
    RemoveArrow();
}

void ArrowPoint::RemoveArrow() {
    if (GameObject* shown = tutorialArrow_.Get()) GameObject::Destroy(shown);
    // An empty reference is how Cycle knows that it may show an arrow again.
    tutorialArrow_ = ObjectRef();
    startTime_ = Time::RealtimeSinceStartup();
    btnClick_.Release();
    btn_ = nullptr;
}

// ---- checker ----

void TutorChecker::Describe(FieldTable<TutorChecker>& t) {
    t.Field("tutors", &TutorChecker::tutors);
    t.Field("tutorial", &TutorChecker::tutorial);
}

void TutorChecker::Start() {
    // A controller already assigned is kept; the search is only the fallback.
    if (!tutorial) tutorial = FindController(GetGameObject());
    StartRoutine(Check());
}

Routine TutorChecker::Check() {
    co_await Seconds(2);
    for (;;) {
        if (tutorial) {
            // The order of `tutors` is their priority: with 7 and 9 listed, 9 is asked only if 7
            // does not start. The break ends this pass only, and the next one begins half a second
            // later.
            for (std::int32_t kind : tutors)
                if (tutorial->CheckStartTutor(EnumID(kind))) break;
        }
        co_await Seconds(0.5);
    }
}

// TutorialFollow is not registered here; ShowArrow adds it by type.
void RegisterTutorialComponents(ComponentRegistry& registry) {
    registry.Register<TutorialArrow>("TutorialArrow");
    registry.Register<TutorialArrowMerge, TutorialArrow>("TutorialArrowMerge");
    registry.Register<SelectFly>("SelectFly");
    registry.Register<Hint>("Hint");
    registry.Register<Chibik>("Chibik");
    registry.Register<ArrowPoint>("ArrowPoint");
    registry.Register<TutorChecker>("TutorChecker");
    RegisterTintScreenComponents(registry);
}

}  // namespace tt
