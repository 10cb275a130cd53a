/*
 * Decides when the game's own tutorials may start and which object of the location they point at.
 * A checker polls the controller, and the conditions registered with it read the top screen, the
 * loaded location and the hidden-game entity. The step unlocks a booster once a graph runs it. The
 * target search combines the level's goals, the slot row and the camera view, and it may turn the
 * camera to bring an object into sight. The registration functions at the end connect these parts
 * to the node, component, condition and target tables.
 */
#include "hiddenobject/tutorial/HiddenTutorial.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/EventSystem.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/bonus/BonusEntity.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/tutorial/GameTutorialGraphData.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/tutorial/TutorialNodeFields.h"
#include "hiddenobject/loader/LocationManager.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/tutorial/TypeTutorial.h"
#include "hiddenobject/ui/MainGameScreen.h"
#include "hiddenobject/world/HiddenLocationObject.h"
#include "hiddenobject/world/Location.h"
#include "hiddenobject/world/LocationObjects.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/components/MainButton.h"

namespace tt {

template <typename V>
void VisitFields(V& v, AddBonusTutorialStep& n) {
    v("bonusType", n.bonusType);
}

namespace {

EnumID Kind(TypeTutorial kind) {
    return EnumID::Parse(kind);
}

// Null while there is no screen root. The callers that cast the result to MainGameScreen need no
// check of their own first, since dynamic_cast of null gives null.
BaseScreen* TopScreen() {
    ScreenRoot* root = ScreenRoot::Current();
    return root ? root->TopScreen() : nullptr;
}

// A point of the object a tap there would select, in the open part of the screen, nearest its
// centre; none when it is hidden behind the interface or other objects, or out of view.
std::optional<Vec2> PlainSight(Location& location, HiddenLocationObject& object) {
    // Tries a 5 by 5 grid of points over the collider's local bounds and keeps the accepted one
    // closest to the middle. A missing camera or collider, an inactive object or empty bounds
    // gives no point.
    const Camera* camera = location.MainCamera();
    PolygonCollider2D* collider = object.ColliderObject();
    if (!camera || !collider || !object.GetGameObject().ActiveInHierarchy()) return std::nullopt;
    const Bounds2 b = collider->LocalBounds();
    if (b.Empty()) return std::nullopt;
    const Vec2 screen = Camera::ScreenSize();
    const Transform& t = collider->GetTransform();
    const EventSystem* events = EventSystem::Current();
    // Distances are compared in world units from this point, while the point returned is in screen
    // coordinates.
    const Vec2 middle = t.TransformPoint((b.min + b.max) / 2);
    constexpr int kSamples = 5;
    std::optional<Vec2> best;
    float bestDistance = 0;
    for (int i = 0; i < kSamples; ++i) {
        for (int j = 0; j < kSamples; ++j) {
            // The half step puts each sample in the centre of its cell, never on the edge of the
            // bounds: for a width of 10 the offsets are 1, 3, 5, 7 and 9. The sample at i = j = 2
            // is the middle itself.
            const Vec2 world =
                t.TransformPoint({b.min.x + (b.max.x - b.min.x) * (static_cast<float>(i) + 0.5f) / kSamples,
                                  b.min.y + (b.max.y - b.min.y) * (static_cast<float>(j) + 0.5f) / kSamples});
            const Vec2 p = camera->WorldToScreenPoint(world);
            // The margin is 5% of the screen width on all four sides, so on a screen 1000 wide a
            // point must lie at least 50 from each edge, top and bottom included.
            const float margin = 0.05f * screen.x;
            if (p.x < margin || p.y < margin || p.x > screen.x - margin || p.y > screen.y - margin) continue;
            const float d = (world - middle).LengthSquared();
            // The distance test comes before the tap lookup and the raycast, so those run only for
            // points that could still improve the result.
            if (best && d >= bestDistance) continue;
            if (location.PeekTapObject(world) != &object) continue;
            if (events) {
                const std::vector<RaycastResult> hits = events->RaycastAll(p);
                // The first hit must be one without a graphic. A graphic in front means the
                // interface would take the tap, and a point with no hits at all is refused as
                // well.
                if (hits.empty() || hits.front().graphic != nullptr) continue;
            }
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

// Whether the whole outline of the object is on the screen.
bool WhollyInView(const Location& location, HiddenLocationObject& object) {
    // Transforms the four corners of the local bounds one by one, so a rotated object is judged by
    // its turned box. A corner exactly on the screen edge still counts as inside, and the margin
    // of PlainSight does not apply here.
    const Camera* camera = location.MainCamera();
    const PolygonCollider2D* collider = object.ColliderObject();
    if (!camera || !collider) return false;
    const Bounds2 b = collider->LocalBounds();
    const Vec2 screen = Camera::ScreenSize();
    const Transform& t = collider->GetTransform();
    for (Vec2 corner : {b.min, Vec2{b.max.x, b.min.y}, b.max, Vec2{b.min.x, b.max.y}}) {
        const Vec2 p = camera->WorldToScreenPoint(t.TransformPoint(corner));
        if (p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y) return false;
    }
    return true;
}

}  // namespace

// ---- add bonus ----

bool AddBonusTutorialStep::StepStart(GameTutorialGraphData&, const TutorialParamDefault&) {
    // The list is tested first so that GetOneEntity is asked only when an entity exists. With no
    // player or no entity the pointer is null, and the step still starts and does nothing in
    // RunStep.
    bonusEntity_ =
        player ? player->GetList<BonusEntity>().empty() ? nullptr : &player->GetOneEntity<BonusEntity>()
               : nullptr;
    return true;
}

Routine AddBonusTutorialStep::RunStep(GameTutorialGraphData&, const TutorialParamDefault&) {
    if (bonusEntity_) {
        // The unlock has to come before the count is added, because the event raised below makes
        // the button read the state.
        if (BonusState* state = bonusEntity_->GetBonusStateByType(bonusType)) state->Unlock();
        // Raises the change event: the booster's button shows it unlocked with its count.
        bonusEntity_->AddBonusTemptCount(bonusType);
    }
    // Reached with or without an entity, so the step takes one frame in either case.
    co_await NextFrame();
}

// A value outside the three known boxes matches no case and gives an empty text.
std::string TutorialParam::GetSayText(int typeSay) const {
    switch (static_cast<TypeSay>(typeSay)) {
        case TypeSay::Top:
            return topHint;
        case TypeSay::Bottom:
            return bottomHint;
        case TypeSay::SmallBottom:
            return smallBottomHint;
    }
    return {};
}

// ---- conditions ----

LevelCondition::LevelCondition(GamePlayer& p, LocationManager* manager, int levelIndex, EnumID type)
    : player(p), locationManager(manager), level(levelIndex), typeTutorial(type) {}

// Looks the entity up on first need and keeps it. While the player has none the result stays null
// and the next call tries again, so a condition may be built before the entity exists.
HiddenGameEntity* LevelCondition::Hidden() {
    if (!hiddenGameEntity && !player.GetList<HiddenGameEntity>().empty())
        hiddenGameEntity = &player.GetOneEntity<HiddenGameEntity>();
    return hiddenGameEntity;
}

// Being on top is not enough: the screen must have started, its HUD must be shown and the location
// must be loaded, otherwise the result is null.
MainGameScreen* LevelCondition::LevelOnTop() const {
    auto* screen = dynamic_cast<MainGameScreen*>(TopScreen());
    if (!screen || !screen->IsStarted() || !screen->IsHudShown()) return nullptr;
    if (!locationManager || !locationManager->IsLocationLoaded()) return nullptr;
    return screen;
}

bool LevelCondition::DoCondition(TutorialController&) {
    HiddenGameEntity* hidden = Hidden();
    return hidden && LevelOnTop() && hidden->LevelIndex() == level;
}

// The base check runs first and is false without an entity, which is what makes the dereference of
// Hidden() valid.
bool BackSlotCondition::DoCondition(TutorialController& controller) {
    return LevelCondition::DoCondition(controller) && Hidden()->IsPlacesSlot();
}

// The level of -1 is only a filler, as this class's DoCondition does not compare levels.
BusySlotsCondition::BusySlotsCondition(GamePlayer& p, LocationManager* manager)
    : LevelCondition(p, manager, -1, Kind(TypeTutorial::Second)) {}

bool BusySlotsCondition::DoCondition(TutorialController&) {
    HiddenGameEntity* hidden = Hidden();
    return hidden && LevelOnTop() && hidden->IsMaxSlots();
}

MetaCondition::MetaCondition(GamePlayer& p, EnumID type, EnumID screen, int levelIndex)
    : player_(p), typeTutorial_(type), selectLevelScreen_(screen), level_(levelIndex) {}

// The screen test comes first for every kind. After that League depends on its tab and ignores the
// level, while the other kinds need the level index to equal level_ exactly.
bool MetaCondition::DoCondition(TutorialController&) {
    BaseScreen* top = TopScreen();
    if (!top || !top->IsStarted() || top->ScreenIdentificator() != selectLevelScreen_) return false;
    if (player_.GetList<HiddenGameEntity>().empty()) return false;
    const int index = player_.GetOneEntity<HiddenGameEntity>().LevelIndex();
    if (typeTutorial_ == Kind(TypeTutorial::League)) {
        // The league's tab, once it opens.
        GameObject* tab = TutorialObjects::Find("League");
        const MainButton* button = tab ? tab->GetComponent<MainButton>() : nullptr;
        // A tab that is not found, or that has no MainButton, counts as not open yet.
        return button && !button->IsLock();
    }
    return index == level_;
}

// ---- checker ----

void TutorialChecker::Describe(FieldTable<TutorialChecker>& t) {
    t.Field("tutorials", &TutorialChecker::tutorials);
    t.Field("tutorial", &TutorialChecker::tutorial);
}

// A controller that is already set is kept; the current one is only the fallback.
void TutorialChecker::Start() {
    if (!tutorial) tutorial = TutorialController::Current();
    StartRoutine(Check());
}

Routine TutorialChecker::Check() {
    for (;;) {
        // Waiting at the top of the loop means that the continue below also passes through a wait.
        // Without it the routine would spin without yielding while a tutorial runs or no
        // controller is set.
        co_await Seconds(2);
        if (!tutorial || tutorial->IsTutorialProcess) continue;
        // The order of the list is the priority: the loop stops at the first kind that starts, so
        // one pass starts at most one tutorial.
        for (std::int32_t kind : tutorials)
            if (tutorial->CheckStartTutor(EnumID(kind))) break;
    }
}

// ---- targets ----

HiddenLocationObject* FindGoalObject() {
    // Works in two stages: first it picks the goal to serve, then the best object of that goal. A
    // successful call may leave the camera turned.
    auto* screen = dynamic_cast<MainGameScreen*>(TopScreen());
    Location* location = screen ? screen->CurrentLocation() : nullptr;
    LocationObjects* objects = location ? location->GetLocationObjects() : nullptr;
    if (!objects) return nullptr;
    std::map<int, int> inRow;
    for (const SlotContent& c : screen->Row())
        if (!c.Empty()) ++inRow[c.idObject];
    // The goal whose three is under way first, so that the taps make a triple.
    const LevelGoal* wanted = nullptr;
    // Starting at -1 lets a goal with nothing in the row, whose remainder is 0, still be chosen.
    int wantedRow = -1;
    for (const LevelGoal& goal : objects->Goals()) {
        if (goal.count - objects->FindCountGoal(goal.idObject) <= 0) continue;
        // A goal counts only if one of its objects is still free to tap. The second loop uses the
        // same filter, so it is sure to find at least one object for the chosen goal.
        const bool available =
            std::any_of(objects->Objects().begin(), objects->Objects().end(), [&](auto* o) {
                return o->IDObject() == goal.idObject && !o->IsInGoal() && !o->IsFlying() &&
                       o->GetGameObject().ActiveInHierarchy();
            });
        // The remainder tells how far the open triple has come. With four of one object in the row
        // and two of another, the remainders are 1 and 2, so the second goal wins. Ties keep the
        // earlier goal.
        if (available && inRow[goal.idObject] % 3 > wantedRow) {
            wanted = &goal;
            wantedRow = inRow[goal.idObject] % 3;
        }
    }
    if (!wanted) return nullptr;
    // Of its objects the one wholly in view and in plainest sight. With none wholly in view the
    // view turns to the one partly in sight, or else to the nearest, so the arrow and the hole in
    // the tint show the whole object.
    const Vec2 centre = Camera::ScreenSize() / 2;
    HiddenLocationObject* best = nullptr;
    HiddenLocationObject* nearest = nullptr;
    bool bestWhole = false;
    float bestDistance = 0, nearestDistance = 0;
    for (HiddenLocationObject* o : objects->Objects()) {
        if (o->IDObject() != wanted->idObject || o->IsInGoal() || o->IsFlying() ||
            !o->GetGameObject().ActiveInHierarchy())
            continue;
        if (const std::optional<Vec2> p = PlainSight(*location, *o)) {
            const float d = (*p - centre).LengthSquared();
            const bool whole = WhollyInView(*location, *o);
            // An object wholly in view beats one partly in view at any distance; between equals
            // the one nearer the screen centre wins.
            if (!best || (whole && !bestWhole) || (whole == bestWhole && d < bestDistance))
                best = o, bestDistance = d, bestWhole = whole;
        }
        // Also measured for objects that are out of sight, so there is a candidate to turn to when
        // best is null.
        const float d = (o->TRObj().WorldPosition() - location->CameraPosition()).LengthSquared();
        if (!nearest || d < nearestDistance) nearest = o, nearestDistance = d;
    }
    if (best && bestWhole) return best;
    HiddenLocationObject* shown = best ? best : nearest;
    const Vec2 before = location->CameraPosition();
    location->SetCameraPosition(location->PrepareClampedPosition(shown->TRObj().WorldPosition()));
    // Must be asked after the move, since PlainSight reads the camera as it stands now. On success
    // the camera stays turned to the object.
    if (PlainSight(*location, *shown)) return shown;
    // Turned to, it hides behind the interface: the view goes back to where it was.
    location->SetCameraPosition(before);
    // Either the object partly in sight from the old view, or null when there was none.
    return best;
}

void RegisterHiddenTutorialNodes() {
    RegisterTutorialNode<AddBonusTutorialStep>();
}

void RegisterHiddenTutorialComponents(ComponentRegistry& registry) {
    registry.Register<TutorialChecker>("TutorialChecker");
}

// The numbers are level indexes that must match exactly, so a condition holds on its own level and
// not on later ones.
void AddHiddenTutorialConditions(TutorialController& controller, GamePlayer& player,
                                 LocationManager* locations) {
    controller.AddCondition(
        std::make_unique<LevelCondition>(player, locations, 0, Kind(TypeTutorial::First)));
    controller.AddCondition(
        std::make_unique<LevelCondition>(player, locations, 3, Kind(TypeTutorial::Magneto)));
    controller.AddCondition(
        std::make_unique<BackSlotCondition>(player, locations, 5, Kind(TypeTutorial::BackSlot)));
    controller.AddCondition(
        std::make_unique<LevelCondition>(player, locations, 7, Kind(TypeTutorial::Compass)));
    controller.AddCondition(
        std::make_unique<LevelCondition>(player, locations, 9, Kind(TypeTutorial::FreezeTime)));
    controller.AddCondition(std::make_unique<MetaCondition>(player, Kind(TypeTutorial::Meta),
                                                            ToID(ScreenCoreIdentificator::SelectLevel), 1));
    controller.AddCondition(std::make_unique<MetaCondition>(player, Kind(TypeTutorial::StartBonus),
                                                            ToID(ScreenCoreIdentificator::StartBooster), 12));
    controller.AddCondition(std::make_unique<BusySlotsCondition>(player, locations));
    // The League check returns before levels are compared, so -1 is never used.
    controller.AddCondition(std::make_unique<MetaCondition>(player, Kind(TypeTutorial::League),
                                                            ToID(ScreenCoreIdentificator::SelectLevel), -1));
    // The search runs when the lambda is called, not at registration, so the target reflects the
    // row and the view of that moment.
    TutorialObjects::Register("GoalObject", [] {
        HiddenLocationObject* found = FindGoalObject();
        return found ? &found->GetGameObject() : nullptr;
    });
}

}  // namespace tt
