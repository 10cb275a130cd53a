/*
 * Plays the game by itself through synthetic touches and the back key. Play is an endless routine
 * that looks at what is on top about four times a second and hands over to one handler: ad, review
 * sheet, tutorial, level or plain screen. A handler awaits a small piece of work and returns, and
 * the next turn decides afresh from the state it finds. In the level, WantedId chooses a kind of
 * object, FindTarget finds a visible one, and PlayLevel taps it or moves the view. Positions are
 * screen points, which Send pushes into the input or relays through standard output.
 */
#include "hiddenobject/autoplay/AutoPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/screensystem/BaseScreen.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/tutorial/GameTutorialGraphData.h"
#include "gamecore/tutorial/TutorialController.h"
#include "hiddenobject/data/PlayerPace.h"
#include "hiddenobject/ui/MainGameScreen.h"
#include "hiddenobject/ui/WorldTimer.h"
#include "hiddenobject/world/AreaLocationView.h"
#include "hiddenobject/world/HiddenLocationObject.h"
#include "hiddenobject/world/Location.h"
#include "hiddenobject/world/LocationObjects.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "sdk/ads/SandboxAdView.h"
#include "sdk/review/ReviewSheet.h"

namespace tt {
namespace {

// Two distinct ids let the input tell the two contacts of a pinch apart.
constexpr std::int64_t kFinger = 1;
constexpr std::int64_t kSecondFinger = 2;
// Fractions of the screen's width: kept clear of its edges, and of the interface around a tap.
constexpr float kEdge = 0.017f;
// 9 per side makes 81 candidate points for an object, each tested against the collider, the
// interface and the tap order in VisiblePoint.
constexpr int kSamples = 9;  // points per side of an object's collider
constexpr float kClearance = 0.028f;
constexpr double kLookSeconds = 1.5;     // a player looks a while before each tap
constexpr double kPauseLookSeconds = 3;  // how long the level stays paused

Vec2 ScreenSize() {
    // Without an input system a 720 by 1280 screen is assumed, so the geometry below has a size to
    // work with.
    const InputSystem* input = InputSystem::Current();
    return input ? Vec2{static_cast<float>(input->ScreenWidth()), static_cast<float>(input->ScreenHeight())}
                 : Vec2{720, 1280};
}

const char* FingerKind(synthetic::TouchPhase phase) {
    using enum synthetic::TouchPhase;
    return phase == Down ? "down" : phase == Up ? "up" : "move";
}

std::string Where(Vec2 p) {
    return fmt::format("({:.0f}, {:.0f})", p.x, p.y);
}

// Seconds shown by the level timer; -1 without one.
int TimerSeconds(const MainGameScreen& screen);

// Far enough that any point of the wanted object itself is taken before one of something nested on it.
constexpr float kNestedPenalty = 1e6f;

// Walks up the parents of the object, starting above it, so an object does not count as nested in
// itself.
bool IsNestedIn(const GameObject& object, const GameObject& outer) {
    for (const GameObject* p = object.Parent(); p; p = p->Parent())
        if (p == &outer) return true;
    return false;
}

}  // namespace

void AutoPlayer::Start() {
    log::Info("autoplay [{}]: playing to {}", Time::FrameCount(),
              mode_ == Mode::Win     ? "win"
              : mode_ == Mode::Lose  ? "lose"
              : mode_ == Mode::Human ? "win at a careful player's pace"
                                     : "let the time run out");
    StartRoutine(Play());
}

void AutoPlayer::Note(const std::string& text) {
    // Play comes by several times a second and would log the same waiting line each time. A
    // repeated text is dropped until another note replaces it or a press clears lastNote_.
    if (text == lastNote_) return;
    lastNote_ = text;
    log::Info("autoplay [{}]: {}", Time::FrameCount(), text);
}

Routine AutoPlayer::Play() {
    for (;;) {
        // The wait stands at the top of the loop, so the branches that continue without awaiting
        // anything still give the game time to run.
        co_await Seconds(0.25);
        // Ads and the review sheet are asked about before the screens, because they have their own
        // Showing() and are not looked up through ScreenRoot.
        if (SandboxAdView::Showing()) {
            co_await WatchAd();
            continue;
        }
        if (ReviewSheet::Showing()) {
            co_await AnswerReview();
            continue;
        }
        // The root and the top screen are fetched anew on each turn, as a handler's waits leave
        // time for a screen to close.
        ScreenRoot* root = ScreenRoot::Current();
        BaseScreen* top = root ? root->TopScreen() : nullptr;
        if (!top || !top->IsStarted()) {
            Note("waiting for a screen");
            continue;
        }
        // A running tutorial says what to press.
        if (const TutorialController* tutorial = TutorialController::Current();
            tutorial && tutorial->IsTutorialProcess) {
            co_await FollowTutorial(*tutorial, *top);
            continue;
        }
        if (auto* game = dynamic_cast<MainGameScreen*>(top)) {
            Location* location = game->CurrentLocation();
            // Until the location exists and the HUD is shown there is nothing to play, so the
            // level is left alone.
            if (!location || !game->IsHudShown()) {
                Note("waiting for the level to load");
                continue;
            }
            if (mode_ == Mode::TimeOut) {
                const int seconds = TimerSeconds(*game);
                // Rounded down to tens, 47 gives 40, so the text changes once in ten seconds and
                // Note drops the repeats in between.
                Note(fmt::format("waiting in the level, timer {} s", seconds - seconds % 10));
                continue;
            }
            // taps_ counts taps on buttons, ads and tutorials too, not just those on objects. The
            // flag is set before the wait, so later turns go on to play whether or not the pause
            // opened. TimeOut mode has left this turn above and does not pause.
            if (!paused_ && taps_ >= 2) {
                paused_ = true;
                co_await PauseOnce(*game);
                continue;
            }
            co_await PlayLevel(*game, *location);
            continue;
        }
        co_await PressButton(*top);
    }
}

// ---- pressing ----

Routine AutoPlayer::Send(synthetic::TouchPhase phase, std::int64_t finger, Vec2 position) {
    const InputSystem* input = InputSystem::Current();
    if (!input) co_return;
    // Unless touches are relayed, the touch goes straight into the input system and the routine
    // ends without waiting.
    if (!relayTouches_) {
        synthetic::PushTouch(phase, finger, position, *input);
        co_return;
    }
    // The count is read before the line is printed. Read afterwards, it could already include the
    // relayed touch, and the wait below would then go on until some other touch came.
    const std::uint64_t handled = input->FingerEventsHandled();
    const Vec2 at = synthetic::TouchFraction(position, *input);
    std::printf("touch-relay %s %lld %.5f %.5f\n", FingerKind(phase), static_cast<long long>(finger),
                static_cast<double>(at.x), static_cast<double>(at.y));
    // Flushed at once, because a line left in the buffer would not reach its reader while this
    // routine waits for the touch to come back.
    std::fflush(stdout);
    Until back([input, handled] { return !input || input->FingerEventsHandled() > handled; });
    co_await back;
}

Routine AutoPlayer::Tap(Vec2 p) {
    const InputSystem* input = InputSystem::Current();
    if (!input) co_return;
    // Counted here, where every handler's taps pass, so that Play can tell when the pause is due.
    ++taps_;
    co_await Send(synthetic::TouchPhase::Down, kFinger, p);
    // The finger stays down over two frames, so press and release are not seen in the same frame.
    co_await NextFrame();
    co_await NextFrame();
    co_await Send(synthetic::TouchPhase::Up, kFinger, p);
    co_await NextFrame();
}

Routine AutoPlayer::Drag(Vec2 from, Vec2 to, int steps) {
    const InputSystem* input = InputSystem::Current();
    if (!input) co_return;
    co_await Send(synthetic::TouchPhase::Down, kFinger, from);
    co_await NextFrame();
    // The finger moves by equal parts, one a frame. With 8 steps the first move is an eighth of
    // the way and the last one lands on `to`, where the finger is lifted.
    for (int i = 1; i <= steps; ++i) {
        co_await Send(synthetic::TouchPhase::Move, kFinger,
                      Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        co_await NextFrame();
    }
    co_await Send(synthetic::TouchPhase::Up, kFinger, to);
    co_await NextFrame();
}

Routine AutoPlayer::PinchWider(Vec2 centre) {
    const InputSystem* input = InputSystem::Current();
    if (!input) co_return;
    // The fingers start 400 pixels apart and close in, which makes the camera show more of the
    // location.
    const Vec2 a = centre - Vec2{200, 0}, b = centre + Vec2{200, 0};
    co_await Send(synthetic::TouchPhase::Down, kFinger, a);
    co_await NextFrame();
    co_await Send(synthetic::TouchPhase::Down, kSecondFinger, b);
    co_await NextFrame();
    for (int i = 1; i <= 6; ++i) {
        // k falls from 0.875 to 0.25 over the six moves, so each finger ends 50 pixels from the
        // centre. The releases below use the same 50 and add no jump.
        const float k = 1 - static_cast<float>(i) / 8;
        co_await Send(synthetic::TouchPhase::Move, kFinger, centre - Vec2{200 * k, 0});
        co_await Send(synthetic::TouchPhase::Move, kSecondFinger, centre + Vec2{200 * k, 0});
        co_await NextFrame();
    }
    co_await Send(synthetic::TouchPhase::Up, kSecondFinger, centre + Vec2{50, 0});
    co_await NextFrame();
    co_await Send(synthetic::TouchPhase::Up, kFinger, centre - Vec2{50, 0});
    co_await NextFrame();
}

Routine AutoPlayer::PressButton(BaseScreen& screen) {
    const std::string name = ScreenName(screen.ScreenIdentificator());
    std::vector<Button*> buttons = screen.GetGameObject().GetComponentsInChildren<Button>();
    // The order of kButtons is the priority: the first name that has an interactable button on the
    // screen wins, wherever that button stands in the hierarchy. One call presses at most one
    // button.
    std::vector<const char*> order(std::begin(kButtons), std::end(kButtons));
    // When the time is to run out, the button named "Ads" is tried before the usual ones.
    if (mode_ == Mode::TimeOut) order.insert(order.begin(), "Ads");
    for (const char* wanted : order) {
        for (Button* button : buttons) {
            if (button->GetGameObject().Name() != wanted || !button->interactable) continue;
            const auto* rect = dynamic_cast<const RectTransform*>(&button->GetTransform());
            if (!rect) continue;
            const Rect r = rect->WorldRect();
            // Interface rectangles count y from the bottom and touches from the top, hence the
            // flip: on a screen 1280 high, a centre at y 200 is tapped at 1080.
            const Vec2 p{r.Center().x, Canvas::ScreenSize().y - r.Center().y};
            log::Info("autoplay [{}]: {}: press {} at {}", Time::FrameCount(), name, wanted, Where(p));
            // Forgetting the last note lets the same text be logged again once something has been
            // pressed.
            lastNote_.clear();
            co_await Tap(p);
            // Gives the screen half a second to react before Play looks again, so that one button
            // is less likely to be pressed twice.
            co_await Seconds(0.5);
            co_return;
        }
    }
    Note(fmt::format("{}: nothing to press", name));
}

// ---- tutorials ----

Routine AutoPlayer::FollowTutorial(const TutorialController& tutorial, BaseScreen& top) {
    // Only a step that selects objects, and has found some, can be followed. For any other step
    // this notes that it waits, and Play calls again on its next turn.
    const GameTutorialGraphData* graph = tutorial.CurrentTutorialData();
    const auto* step = graph ? dynamic_cast<const SelectObjectStepGraph*>(graph->CurrentStep()) : nullptr;
    if (!step || step->FindGoList().empty()) {
        Note("waiting for the tutorial");
        co_return;
    }
    // A player reads the hint first.
    co_await Seconds(kLookSeconds);
    // The tutorial may have moved on during the look. Unless the same step is still current and
    // still has an object, the tap is dropped and a later turn starts over.
    graph = tutorial.CurrentTutorialData();
    if (!graph || graph->CurrentStep() != step || step->FindGoList().empty() || !tutorial.IsTutorialProcess)
        co_return;
    GameObject* target = step->FindGoList().back();
    std::optional<Vec2> at;
    // A target in the interface is tapped at the middle of its rectangle. One in the level has no
    // rectangle and needs a point where a tap would really reach it, which VisiblePoint looks for.
    if (const auto* rect = dynamic_cast<const RectTransform*>(&target->GetTransform())) {
        const Rect r = rect->WorldRect();
        at = Vec2{r.Center().x, Canvas::ScreenSize().y - r.Center().y};
    } else if (auto* hidden = target->GetComponent<HiddenLocationObject>()) {
        auto* game = dynamic_cast<MainGameScreen*>(&top);
        if (Location* location = game ? game->CurrentLocation() : nullptr)
            at = VisiblePoint(*location, *hidden);
    }
    if (!at) {
        Note(fmt::format("tutorial: {} is out of reach", target->Name()));
        co_return;
    }
    log::Info("autoplay [{}]: {}: press {} at {} (tutorial \"{}\")", Time::FrameCount(),
              ScreenName(top.ScreenIdentificator()), target->Name(), Where(*at), graph->name);
    lastNote_.clear();
    co_await Tap(*at);
    co_await Seconds(0.5);
}

Routine AutoPlayer::WatchAd() {
    // Asks for the ad again after each wait, since it may have closed meanwhile; the loop ends
    // when none is showing.
    for (SandboxAdView* ad = SandboxAdView::Showing(); ad; ad = SandboxAdView::Showing()) {
        // Both conditions must hold before Close is pressed: the countdown has run out and the ad
        // says it can be closed.
        if (ad->SecondsLeft() > 0 || !ad->IsClosable()) {
            Note(fmt::format("watching the ad, {:.0f} s left", std::ceil(ad->SecondsLeft())));
            co_await Seconds(0.25);
            continue;
        }
        Button* close = ad->CloseButton();
        const auto* rect = close ? dynamic_cast<const RectTransform*>(&close->GetTransform()) : nullptr;
        if (!rect) co_return;
        const Rect r = rect->WorldRect();
        const Vec2 p{r.Center().x, Canvas::ScreenSize().y - r.Center().y};
        log::Info("autoplay [{}]: ad: press Close at {}", Time::FrameCount(), Where(p));
        co_await Tap(p);
        co_await Seconds(0.5);
    }
}

// Five stars, then Send.
Routine AutoPlayer::AnswerReview() {
    // Runs at most twice: first with the highest star, then with star 0, which stands for the Send
    // button. The sheet and its button are looked up again on the second pass, and a sheet that
    // has gone ends the routine.
    for (int star = ReviewSheet::kStars;; star = 0) {
        ReviewSheet* sheet = ReviewSheet::Showing();
        Button* button = !sheet ? nullptr : star > 0 ? sheet->StarButton(star) : sheet->SendButton();
        const auto* rect = button ? dynamic_cast<const RectTransform*>(&button->GetTransform()) : nullptr;
        if (!rect) co_return;
        const Rect r = rect->WorldRect();
        const Vec2 p{r.Center().x, Canvas::ScreenSize().y - r.Center().y};
        log::Info("autoplay [{}]: review: press {} at {}", Time::FrameCount(), star > 0 ? "5 stars" : "Send",
                  Where(p));
        co_await Tap(p);
        co_await Seconds(0.5);
        if (star == 0) co_return;
    }
}

// ---- the pause ----

namespace {
// Seconds shown by the level timer ("01:05" -> 65); -1 without one.
int TimerSeconds(const MainGameScreen& screen) {
    const WorldTimer* timer = screen.GetGameObject().GetComponentInChildren<WorldTimer>();
    // -1 also covers a timer without a text, a text without a colon, and parts that std::stoi
    // cannot read, for which it throws.
    if (!timer || !timer->timerText) return -1;
    const std::string& text = timer->timerText->GetText();
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return -1;
    try {
        return std::stoi(text.substr(0, colon)) * 60 + std::stoi(text.substr(colon + 1));
    } catch (const std::exception&) {
        return -1;
    }
}

bool TopIs(ScreenCoreIdentificator id, bool started) {
    ScreenRoot* root = ScreenRoot::Current();
    BaseScreen* top = root ? root->TopScreen() : nullptr;
    // With started false, a screen that is on top but not yet started counts as well.
    return top && top->ScreenIdentificator() == ToID(id) && (!started || top->IsStarted());
}
}  // namespace

Routine AutoPlayer::PauseOnce(MainGameScreen& screen) {
    const int before = TimerSeconds(screen);
    log::Info("autoplay [{}]: back key in the level (timer {} s)", Time::FrameCount(), before);
    synthetic::PushBackKey();  // a key, not a touch: pushed even when touches are relayed
    // The frame limit keeps the player from hanging when the pause does not open: after 60 frames
    // it is noted and the level goes on.
    for (int frame = 0; frame < 60 && !TopIs(ScreenCoreIdentificator::SettingsGame, true); ++frame)
        co_await NextFrame();
    if (!TopIs(ScreenCoreIdentificator::SettingsGame, true)) {
        Note("the back key opened no pause");
        co_return;
    }
    co_await Seconds(kPauseLookSeconds);
    // The ordinary button order is used on the pause screen too, and the loop below gives the
    // level up to 120 frames to come back on top.
    if (BaseScreen* top = ScreenRoot::Current()->TopScreen()) co_await PressButton(*top);
    for (int frame = 0; frame < 120 && !TopIs(ScreenCoreIdentificator::MainGame, false); ++frame)
        co_await NextFrame();
    // With 65 s read before, 65 or 64 now counts as a timer that stood still, while 62 gives a
    // difference of 3 and the warning.
    const int after = TimerSeconds(screen);
    // The pause lasted several seconds; the timer may tick once around its opening and closing.
    if (before >= 0 && after >= 0 && before - after <= 1)
        log::Info("autoplay [{}]: the level timer stood still while paused ({} s, then {} s)",
                  Time::FrameCount(), before, after);
    else
        log::Warning("autoplay [{}]: the level timer ran while paused ({} s, then {} s)", Time::FrameCount(),
                     before, after);
}

// ---- the level ----

std::optional<int> AutoPlayer::WantedId(const MainGameScreen& screen, const Location& location) const {
    // Dereferenced without a check: PlayLevel has returned already when the location has no
    // objects.
    const LocationObjects& objects = *location.GetLocationObjects();
    std::map<int, int> inRow;
    for (const SlotContent& c : screen.Row()) {
        if (!c.Empty()) ++inRow[c.idObject];
    }
    // Ids that still have objects to take, with a reachable-looking object.
    auto available = [&](int id) {
        // An object counts while it lies outside the goals and has not been marked unreachable by
        // PlayLevel.
        for (const HiddenLocationObject* o : objects.Objects()) {
            if (o->IDObject() == id && !o->IsInGoal() && !unreachable_.contains(o)) return true;
        }
        return false;
    };
    // Takes the open goal with the most objects already waiting in the row. With two of id 7 and
    // one of id 4 there, 7 is chosen. A full three counts as 0, since 3 % 3 is 0, and on a tie the
    // earlier goal stays. Starting from -1 lets a goal with nothing in the row be chosen.
    if (mode_ != Mode::Lose) {
        std::optional<int> best;
        int bestInRow = -1;
        for (const LevelGoal& goal : objects.Goals()) {
            if (goal.count - objects.FindCountGoal(goal.idObject) <= 0 || !available(goal.idObject)) continue;
            // Finish the three that is under way before starting another.
            const int rowCount = inRow[goal.idObject] % 3;
            if (rowCount > bestInRow) {
                best = goal.idObject;
                bestInRow = rowCount;
            }
        }
        return best;
    }
    // Losing: objects no goal wants, never a third one alike.
    for (const HiddenLocationObject* o : objects.Objects()) {
        const int id = o->IDObject();
        // Taking at most two of a kind fills the slots without completing a three.
        if (objects.IsIdInGoal(id) || inRow[id] >= 2 || !available(id)) continue;
        return id;
    }
    return std::nullopt;
}

bool AutoPlayer::OnLocation(Vec2 p) const {
    const Vec2 size = ScreenSize();
    // Both distances are fractions of the width, also for the vertical edges. On a screen 720
    // wide, clear is about 20 pixels and the margin about 32.
    const float clear = kClearance * size.x;
    const float margin = kEdge * size.x + clear;
    if (p.x < margin || p.y < margin || p.x > size.x - margin || p.y > size.y - margin) return false;
    const EventSystem* events = EventSystem::Current();
    if (!events) return true;
    // Clear of the interface by a finger's width, not at its very edge.
    for (Vec2 d : {Vec2{0, 0}, Vec2{clear, 0}, Vec2{-clear, 0}, Vec2{0, clear}, Vec2{0, -clear}}) {
        // The point and its four neighbours must each hit something, and the front hit must not be
        // a graphic. A graphic in front means that the interface would take the tap, and no hit at
        // all means that nothing would.
        const std::vector<RaycastResult> hits = events->RaycastAll(p + d);
        if (hits.empty() || hits.front().graphic != nullptr) return false;
    }
    return true;
}

std::optional<Vec2> AutoPlayer::VisiblePoint(const Location& location, HiddenLocationObject& object) const {
    // Tries a grid of points over the collider's box and keeps those where a tap would take the
    // wanted object. Null means it cannot be tapped now: hidden, out of view, or covered by the
    // interface or another object.
    const Camera* camera = location.MainCamera();
    PolygonCollider2D* collider = object.ColliderObject();
    if (!camera || !collider || !object.GetGameObject().ActiveInHierarchy()) return std::nullopt;
    const Bounds2 bounds = collider->LocalBounds();
    if (bounds.Empty()) return std::nullopt;
    const Transform& t = collider->GetTransform();
    const Vec2 centre = t.TransformPoint((bounds.min + bounds.max) / 2);
    std::optional<Vec2> best;
    float bestDistance = 0;
    for (int i = 0; i < kSamples; ++i) {
        for (int j = 0; j < kSamples; ++j) {
            // The added 0.5 puts each sample in the middle of its cell, at 1/18, 3/18 and so on up
            // to 17/18 of the side, so none lies on the very edge of the box.
            const Vec2 local{
                bounds.min.x + (bounds.max.x - bounds.min.x) * (static_cast<float>(i) + 0.5f) / kSamples,
                bounds.min.y + (bounds.max.y - bounds.min.y) * (static_cast<float>(j) + 0.5f) / kSamples};
            const Vec2 world = t.TransformPoint(local);
            // The box is larger than most shapes, so samples that miss the polygon itself are
            // dropped.
            if (!collider->OverlapPoint(world)) continue;
            const Vec2 screen = camera->WorldToScreenPoint(world);
            if (!OnLocation(screen)) continue;
            // Asks the location which object a tap here would take, so cover is judged by the
            // game's own rule. Another object with the same id is as good, because ids are
            // compared and not objects.
            const HiddenLocationObject* hit = location.PeekTapObject(world);
            if (!hit) continue;
            // An object nested on the wanted one takes the tap first: a player clears it away.
            const bool itself = hit->IDObject() == object.IDObject();
            if (!itself && !IsNestedIn(hit->GetGameObject(), object.GetGameObject())) continue;
            // The nearest point to the middle of the box wins. The penalty puts points on a nested
            // object behind the wanted object's own, so they are used when it shows none itself.
            const float d = (world - centre).LengthSquared() + (itself ? 0 : kNestedPenalty);
            if (!best || d < bestDistance) {
                best = screen;
                bestDistance = d;
            }
        }
    }
    return best;
}

double AutoPlayer::SearchSeconds(const MainGameScreen& screen, const Location& location,
                                 HiddenLocationObject& object) const {
    // What the game can see of the careful player's situation: the objects left, the goals still
    // open (only the two triples under way once two are), the object's size on screen, whether it
    // walks or holds another, and how much of the location lies out of view. Cover and
    // look-alikes are left out (the game does not know the catalogue's families).
    const LocationObjects& objects = *location.GetLocationObjects();
    std::map<int, int> inRow;
    for (const SlotContent& c : screen.Row()) {
        if (!c.Empty()) ++inRow[c.idObject];
    }
    std::set<int> open, wanted;
    for (const LevelGoal& goal : objects.Goals()) {
        if (goal.count - objects.FindCountGoal(goal.idObject) <= 0) continue;
        wanted.insert(goal.idObject);
        if (inRow[goal.idObject] % 3 != 0) open.insert(goal.idObject);
    }
    // With two or more threes begun, the search is narrowed to those kinds; with one or none,
    // every open goal is sought.
    const std::set<int>& sought = open.size() >= 2 ? open : wanted;
    pace::FindSituation s;
    s.objectsLeft = s.candidates = 0;
    for (const HiddenLocationObject* o : objects.Objects()) {
        if (o->IsInGoal() || !o->GetGameObject().ActiveInHierarchy()) continue;
        ++s.objectsLeft;
        if (sought.contains(o->IDObject())) ++s.candidates;
    }
    // At least 1, even when no goal is open, so the pace formula gets no zero count.
    s.kindsSought = std::max(1, static_cast<int>(sought.size()));
    const Camera* camera = location.MainCamera();
    const float ortho = camera ? camera->OrthographicSize() : 10;
    // The root of width times height makes one length of the two sides. An object of 1 by 1 units
    // seen at orthographic size 10 comes to 640 / 20 = 32 points.
    const Vec2 view = object.GetSizeView() * object.TRObj().LocalScale();
    // Points on the reference phone: its 1280 pixels (640 points) show twice the orthographic size.
    s.sizePoints = std::sqrt(std::abs(view.x * view.y)) * (pace::kScreenHeight / pace::kPixelsPerPoint) /
                   (2 * std::max(0.1f, ortho));
    if (const AreaLocationView* bounds = location.LocationBound();
        bounds && bounds->size.x * bounds->size.y > 0) {
        const Vec2 screenSize = ScreenSize();
        // The visible part is cut to the location's own size, so the share out of view cannot fall
        // below 0. At orthographic size 10 on a 720 by 1280 screen, 11.25 by 20 units are seen; in
        // a location of 45 by 20 that leaves 1 - 225 / 900 = 0.75 out of view.
        const float seenH = std::min(2 * ortho, bounds->size.y);
        const float seenW = std::min(2 * ortho * screenSize.x / std::max(1.0f, screenSize.y), bounds->size.x);
        s.outOfView = 1 - seenW * seenH / (bounds->size.x * bounds->size.y);
    }
    s.walking = object.Moving().isMove;
    s.nested = object.InnerObject() != nullptr;
    return pace::SearchSeconds(s);
}

std::optional<AutoPlayer::Target> AutoPlayer::FindTarget(const Location& location, int idObject) const {
    // The one in plainest sight: nearest the middle of the screen.
    const Vec2 centre = ScreenSize() / 2;
    std::optional<Target> best;
    for (HiddenLocationObject* o : location.GetLocationObjects()->Objects()) {
        // Objects given up as unreachable are skipped here as in WantedId, so the two agree on
        // what is left to take.
        if (o->IDObject() != idObject || o->IsInGoal() || unreachable_.contains(o)) continue;
        std::optional<Vec2> p = VisiblePoint(location, *o);
        if (p && (!best || (*p - centre).LengthSquared() < (best->screen - centre).LengthSquared()))
            best = Target{o, *p};
    }
    return best;
}

// Makes one move at most: a tap, or a drag with perhaps a pinch after it. Whatever is not ready
// ends the call, and Play tries again on a later turn.
Routine AutoPlayer::PlayLevel(MainGameScreen& screen, Location& location) {
    LocationObjects* objects = location.GetLocationObjects();
    if (!objects) co_return;
    // The level may end while the player looks or drags: both are checked after every wait.
    const ObjectRef screenAlive(&screen.GetGameObject());
    const ObjectRef locationAlive(&location.GetGameObject());
    // A careful player waits until the row has settled.
    const bool flying = std::any_of(objects->Objects().begin(), objects->Objects().end(),
                                    [](const HiddenLocationObject* o) { return o->IsFlying(); });
    if (flying || screen.IsSlotUpdateBusy() || screen.IsUpdateGoalsProcess()) co_return;
    // With no free slot left there is nothing sensible to tap, and the level is left to finish by
    // itself.
    if (slot_row::Occupied(screen.Row()) == static_cast<int>(screen.Row().size())) {
        Note("every slot is taken");
        co_return;
    }
    const std::optional<int> id = WantedId(screen, location);
    if (!id) {
        Note(mode_ != Mode::Lose ? "every goal is met; waiting for the level to end"
                                 : "nothing left to take");
        co_return;
    }
    if (std::optional<Target> seen = FindTarget(location, *id)) {
        // The careful player's wait depends on how hard this object is to find; the other modes
        // look for a fixed time.
        if (mode_ == Mode::Human) {
            const double search = SearchSeconds(screen, location, *seen->object);
            log::Info("autoplay [{}]: searching {:.1f} s for {}", Time::FrameCount(), search,
                      seen->object->GetGameObject().Name());
            co_await Seconds(search);
        } else {
            co_await Seconds(kLookSeconds);
        }
        // Where it is now, after the look: creatures walk on, the row may have started to move.
        if (!screenAlive || !locationAlive) co_return;
        // Searched again by id, so the tap may go to a different object of the same kind that now
        // lies nearer the middle.
        std::optional<Target> target = FindTarget(location, *id);
        if (!target || screen.IsUpdateGoalsProcess()) co_return;
        log::Info("autoplay [{}]: tap {} (id {}) at {}", Time::FrameCount(),
                  target->object->GetGameObject().Name(), *id, Where(target->screen));
        lastNote_.clear();
        // What was out of reach may not be after this (the view moved, creatures walk): try again.
        unreachable_.clear();
        co_await Tap(target->screen);
        co_return;
    }
    // Nothing of that id in sight: bring the nearest one into view.
    const Camera* camera = location.MainCamera();
    if (!camera) co_return;
    HiddenLocationObject* nearest = nullptr;
    float nearestDistance = 0;
    for (HiddenLocationObject* o : objects->Objects()) {
        if (o->IDObject() != *id || o->IsInGoal() || unreachable_.contains(o) ||
            !o->GetGameObject().ActiveInHierarchy())
            continue;
        // Measured in world units from the camera, since objects out of view have no tap point to
        // compare.
        const float d = (o->TRObj().WorldPosition() - location.CameraPosition()).LengthSquared();
        if (!nearest || d < nearestDistance) nearest = o, nearestDistance = d;
    }
    if (!nearest) co_return;
    const Vec2 size = ScreenSize();
    const Vec2 centre = size / 2;
    const Vec2 at = camera->WorldToScreenPoint(nearest->TRObj().WorldPosition());
    // The view follows the finger, so the drag runs the way the object has to move: from where it
    // is toward the middle of the screen.
    Vec2 pull = centre - at;
    const float reach = size.x * 0.4f;
    // On a 720 wide screen the reach is 288 pixels. An object 720 to the right of the middle gives
    // a pull of -288, and the finger goes from 144 right of the middle to 144 left of it. Farther
    // objects take several turns.
    if (pull.Length() > reach) pull = pull.Normalized() * reach;
    log::Info("autoplay [{}]: drag toward {} by {}", Time::FrameCount(), nearest->GetGameObject().Name(),
              Where(pull));
    lastNote_.clear();
    co_await Drag(centre - pull / 2, centre + pull / 2, 8);
    if (!screenAlive || !locationAlive) co_return;
    // Came it nearer the middle? Then another look, else the view cannot follow it there.
    const Vec2 now = camera->WorldToScreenPoint(nearest->TRObj().WorldPosition());
    // The object must have come at least 1% of the width nearer, 7.2 pixels on a 720 wide screen,
    // so that a tiny shift does not pass for progress and repeat the same drag for ever.
    if ((now - centre).Length() < (at - centre).Length() - 0.01f * size.x) co_return;
    // The view cannot move further that way: look from farther away, or give that one up.
    const float zoom = camera->OrthographicSize();
    log::Info("autoplay [{}]: pinch to see more", Time::FrameCount());
    co_await PinchWider(centre);
    if (!screenAlive || !locationAlive) co_return;
    // A larger orthographic size means that the pinch showed more, and the next turn tries the
    // object again. Otherwise neither drag nor pinch helped, and it is left out until the next tap
    // on an object clears the set.
    if (camera->OrthographicSize() <= zoom) {
        log::Info("autoplay [{}]: {} cannot be reached", Time::FrameCount(), nearest->GetGameObject().Name());
        unreachable_.insert(nearest);
    }
}

}  // namespace tt
