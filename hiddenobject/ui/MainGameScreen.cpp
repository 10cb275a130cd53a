/*
 * Turns the level entity's events and the player's taps into what the in-level screen shows.
 * InitScreen subscribes and then runs the level; once the location is loaded, its selections are
 * routed here and the interface fades in. A tap writes an object's ids into a slot before the
 * object flies, and UpdateGoals requests are worked off one after another by a routine. The ids in
 * places are the shared state: Row takes a snapshot, the slot_row functions plan moves on it, and
 * the routines animate them and write the ids back. A routine can be cut off at a wait, so
 * OnResume and RestartLevel put the flags and moving icons right.
 */
#include "hiddenobject/ui/MainGameScreen.h"

#include <algorithm>
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/localization/LocaleComponent.h"
#include "gamecore/localization/LocaleData.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/sfx/AudioManager.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/ui/LocalizedText.h"
#include "hiddenobject/loader/LocationManager.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/model/enums/AudioClipType.h"
#include "hiddenobject/ui/HudTweens.h"
#include "hiddenobject/ui/PlaceObject.h"
#include "hiddenobject/ui/SparkleBurst.h"
#include "hiddenobject/world/HiddenLocationObject.h"
#include "hiddenobject/world/Location.h"
#include "hiddenobject/world/LocationObjects.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"

namespace tt {
namespace {

constexpr float kHudFade = 0.8f;
constexpr float kStep = 0.1f;  // pause between the steps of a slot update
constexpr float kGroupMove = 0.2f;
constexpr float kMergeMove = 0.3f;
constexpr float kCloseUp = 0.3f;
// The peak of the pulse at the centre slot: up to 1.5 times the size and back, one kStep each way.
constexpr Vec2 kMergePulse{1.5f, 1.5f};

}  // namespace

// Parts a template leaves out stay null and are checked at each use. The entries of places are
// not: they are dereferenced directly, so the list must hold no null.
void MainGameScreen::Describe(FieldTable<MainGameScreen>& t) {
    t.Field("loading", &MainGameScreen::loading);
    t.Field("loadingText", &MainGameScreen::loadingText);
    t.Field("fillLoading", &MainGameScreen::fillLoading);
    t.Field("loadingAnimator", &MainGameScreen::loadingAnimator);
    t.Field("maxSlots", &MainGameScreen::maxSlots);
    t.Field("levelText", &MainGameScreen::levelText);
    t.Field("main", &MainGameScreen::main);
    t.Field("freezeState", &MainGameScreen::freezeState);
    t.Field("places", &MainGameScreen::places);
    t.Field("pauseButton", &MainGameScreen::pauseButton);
    t.Field("mergeSparkle", &MainGameScreen::mergeSparkle);
}

void MainGameScreen::Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player,
                               LocationManager* manager, TutorialController* tutorialController,
                               AudioManager* audio) {
    BaseScreen::Construct(root, data, player);
    locationManager_ = manager;
    locationManagerRef_ = ObjectRef(manager ? &manager->GetGameObject() : nullptr);
    tutorial_ = tutorialController;
    audioManager_ = audio;
    // The interface stays hidden behind the loading card until CompleteLocationShow fades it in.
    if (main) main->GetGameObject().SetActive(false);
    if (loading) loading->SetActive(true);
}

void MainGameScreen::InitScreen() {
    // Returning here leaves hiddenEntity_ null, which is why OnClose, OpenPause and MirrorRow
    // check it.
    if (!player_ || !locationManager_) {
        log::Error("MainGame screen: no player or location manager");
        return;
    }
    hiddenEntity_ = &player_->GetOneEntity<HiddenGameEntity>();
    // Ads are optional: without the entity adsEntity_ stays null and TimeLeft picks the screen
    // without ads.
    if (!player_->GetList<AdsEntity>().empty()) adsEntity_ = &player_->GetOneEntity<AdsEntity>();

    ConnectionSet& c = Connections();
    // This event is static, not bound to one manager, so the handler asks its own manager for the
    // current location and does nothing if there is none.
    c.Add(LocationManager::onCompleteLocation.Subscribe([this] { CompleteLocationShow(); }));
    c.Add(locationManager_->onProgressTick.Subscribe([this](float p) { ProgressTick(p); }));
    c.Add(locationManager_->onFailLocation.Subscribe([this](const std::string&) { LocationFailed(); }));
    HiddenGameEntity& e = *hiddenEntity_;
    auto on = [&c](Event<>& event, auto handler) { c.Add(event.Subscribe(handler)); };
    on(e.onRunNewLevel, [this] { RunLevel(); });
    on(e.onWinGame, [this] { WinGame(); });
    on(e.onTimeLeft, [this] { TimeLeft(); });
    on(e.onRestartLevel, [this] { RestartLevel(); });
    on(e.onSlotsBusy, [this] { SlotsBusy(); });
    on(e.onClearSlots, [this] { ClearSlots(); });
    on(e.onDestroyLevel, [this] { DestroyLevel(); });
    on(e.onUpdateGoals, [this] { UpdateGoals(); });
    c.Add(e.onRestoreObjects.Subscribe([this](std::vector<int> ids) { RestoreExactObject(ids); }));
    c.Add(e.onFreezeTime.Subscribe([this](bool active) { FreezeTime(active); }));
    // A plain callback, not a connection, so Connections() does not end it. It holds this, and
    // OnClose has to clear it.
    e.canTryRestoreForever = [this] { return CanTryRestoreForever(); };
    // Losing focus and being paused can both arrive for one switch away from the game. TryPause
    // ignores the second once another screen is on top.
    c.Add(Application::onPause.Subscribe([this](bool paused) {
        if (paused) TryPause();
    }));
    c.Add(Application::onFocus.Subscribe([this](bool focused) {
        if (!focused) TryPause();
    }));
    if (pauseButton) c.Add(pauseButton->onClick.Subscribe([this] { OpenPause(); }));
    if (root_ && levelText) {
        // The popups over a level show the coins in the corner where the level number stands: the
        // number makes room while another screen is on top (before the popup's blur captures it).
        auto showLevelText = [this](EnumID) { levelText->GetGameObject().SetActive(IsOnTop()); };
        c.Add(root_->onShowScreen.Subscribe(showLevelText));
        c.Add(root_->onCloseScreen.Subscribe(showLevelText));
    }
    if (audioManager_) audioManager_->PlayMusic(AudioManager::LevelMusic);

    // Runs after all the subscriptions above, so an event raised while the level starts, such as
    // onRunNewLevel, already finds its handler.
    e.RunCurrentLevel();
    if (levelText) {
        // A localised level text shows it again in a language chosen during the level.
        if (auto* localized = levelText->GetGameObject().GetComponent<LocalizedText>()) {
            localized->SetValues({std::to_string(e.GetVisualLevel())});
        } else {
            // Without a LocalizedText the number is formatted once, in the language of this
            // moment.
            const std::string format = LocaleData::Instance().GetLocaleString("level_number");
            levelText->SetText(
                LocaleComponent::FormatPositional(format, {std::to_string(e.GetVisualLevel())}));
        }
    }
}

void MainGameScreen::OnClose() {
    // The subscriptions end with the component, right after this.
    if (hiddenEntity_) hiddenEntity_->canTryRestoreForever = nullptr;
    // Held apart from Connections(), so it is let go by hand.
    selectConnection_.Release();
}

// ---- loading and showing ----

void MainGameScreen::ProgressTick(float progress) {
    // The cast cuts the fraction off: 0.456 shows 45%, and 100% appears only when progress reaches
    // 1.
    if (loadingText) loadingText->SetText(std::to_string(static_cast<int>(progress * 100)) + "%");
    if (fillLoading) {
        // A sliced bar grows in width (its rounded ends keep their shape); others fill.
        if (fillLoading->type == ImageType::Sliced)
            fillLoading->GetRectTransform().SetAnchorMax({progress, 1});
        else
            fillLoading->SetFillAmount(progress);
    }
}

void MainGameScreen::RunLevel() {
    // Only the first start loads the location; a restart keeps it.
    if (levelLoaded_) return;
    // Set before the request, so a repeated event cannot ask for the location twice. Nothing
    // clears it again: a failed load ends this screen instead of being retried by it.
    levelLoaded_ = true;
    locationManager_->ShowLocation(hiddenEntity_->GetCurrentLevel().Location());
}

// The top bar with the goals and the slot bar with the boosters cover the ends of the view; the
// location may scroll that much further, or objects at its edges could never be tapped.
void MainGameScreen::LetTheViewClearTheHud(Location& location) {
    // Remembers the size these insets belong to; Update compares against it to notice a change.
    hudMeasuredOn_ = Camera::ScreenSize();
    const float screenHeight = hudMeasuredOn_.y;
    float top = 0, bottom = 0;
    // World y grows upwards, so the top inset is the distance from the screen's upper edge down to
    // the bar's lower edge. On a screen 1920 high, a bar whose lower edge is at 1700 gives 220. A
    // part that is not found adds nothing.
    for (const char* path : {"Hud/Safe/Top"}) {
        if (const GameObject* part = GetGameObject().Find(path))
            if (const auto* rect = dynamic_cast<const RectTransform*>(&part->GetTransform()))
                top = std::max(top, screenHeight - rect->WorldRect().y);
    }
    // Here the upper edge of a bar counts: y 40 with height 260 gives 300. The larger of the two
    // is taken, not their sum, since both are measured from the same screen edge.
    for (const char* path : {"Hud/Safe/Bottom", "Hud/Safe/Boosters"}) {
        if (const GameObject* part = GetGameObject().Find(path))
            if (const auto* rect = dynamic_cast<const RectTransform*>(&part->GetTransform()))
                bottom = std::max(bottom, rect->WorldRect().y + rect->WorldRect().h);
    }
    location.SetViewInsets(top, bottom);
}

// A window that changed shape moves the bars: the view's insets are measured again once the
// interface has been laid out for the new size, in the next frame.
void MainGameScreen::Update() {
    // A change during the fade-in is not lost: hudMeasuredOn_ still holds the old size when
    // hudShown_ turns true, and the next call sees the difference.
    if (!hudShown_ || Camera::ScreenSize() == hudMeasuredOn_) return;
    // Stored at once, not first in the callback, so one change of size schedules one measurement.
    hudMeasuredOn_ = Camera::ScreenSize();
    RunNextFrame(this, [this] {
        // Looked up again inside the callback, because the location may have been unloaded since
        // the frame before.
        if (Location* location = locationManager_ ? locationManager_->CurrentLocation() : nullptr)
            LetTheViewClearTheHud(*location);
    });
}

void MainGameScreen::CompleteLocationShow() {
    Location* location = locationManager_->CurrentLocation();
    if (!location) return;
    // From here on the location hands its tapped objects to this screen, even while the interface
    // is still fading in.
    selectConnection_ = location->SubscribeSelect(
        [this](HiddenLocationObject& o, bool isForce) { return SelectLocationObject(o, isForce); });
    LetTheViewClearTheHud(*location);
    if (main) {
        // Made transparent before it is activated, or the interface could flash at its old
        // opacity.
        main->SetAlpha(0);
        main->GetGameObject().SetActive(true);
    }
    if (loadingAnimator) loadingAnimator->SetTrigger("CompleteLoading");
    // The loading card goes only after the fade has ended. With no main group there is nothing to
    // wait for and this runs at once.
    auto shown = [this] {
        hudShown_ = true;
        if (loading) loading->SetActive(false);
    };
    if (main)
        hud_tweens::Fade(*main, 1, kHudFade).OnComplete(shown);
    else
        shown();
}

void MainGameScreen::LocationFailed() {
    log::Info("Level {} could not be shown: the attempt ends without taking a heart",
              hiddenEntity_->GetVisualLevel());
    hiddenEntity_->AbandonLevel();
    // Closes only if this screen is on top, so that another screen is not closed in its place.
    // After this no member is used, since the screen may be going away.
    if (root_ && root_->TopShowScreen() == ToID(ScreenCoreIdentificator::MainGame)) root_->CloseLast(true);
    ScreenHelper::ShowScreen(ScreenCoreIdentificator::SelectLevel);
    // Shown after SelectLevel, so the message lies over the home screen.
    ScreenHelper::ShowScreen(ScreenCoreIdentificator::LevelError);
}

// ---- selection ----

PlaceObject* MainGameScreen::FindFreePlace() const {
    // The order of places is the order of the row, so the first empty entry is the leftmost free
    // slot; null means the row is full.
    for (PlaceObject* p : places) {
        if (p->IsEmpty()) return p;
    }
    return nullptr;
}

bool MainGameScreen::SelectLocationObject(HiddenLocationObject& object, bool isForce) {
    // Ordinary taps are refused while the row is being rearranged, because the slot they would
    // reserve may be about to change. Forced selections pass.
    if (isUpdateGoalsProcess_ && !isForce) return false;
    PlaceObject* slot = FindFreePlace();
    if (!slot) return false;
    // Both ids are written before the flight starts. They reserve the slot, so a second tap made
    // while this object is in the air finds the next one.
    slot->IdObject = object.IDObject();
    slot->IdObjectSpawn = object.IDSpawn();
    object.FlyTo(*slot);
    if (audioManager_) audioManager_->PlayClip(AudioClipType::Collect, 1);
    return true;
}

// ---- the slot update ----

std::vector<SlotContent> MainGameScreen::Row() const {
    // Entry i describes places[i], which lets the planned moves index places directly. A reserved
    // slot whose object is in flight or cannot be found counts as not landed: it is grouped and
    // moved, but it neither merges nor lets the row count as stuck.
    std::vector<SlotContent> row;
    for (const PlaceObject* p : places) {
        const HiddenLocationObject* o = p->IsEmpty() ? nullptr : ObjectBySpawn(p->IdObjectSpawn);
        row.push_back({p->IdObject, p->IdObjectSpawn, o && o->IsClickedToGoal()});
    }
    return row;
}

Location* MainGameScreen::CurrentLocation() const {
    return locationManager_ && locationManager_->IsLocationLoaded() ? locationManager_->CurrentLocation()
                                                                    : nullptr;
}

// Null when the manager, the location, its objects or the spawn id is missing. Unlike
// CurrentLocation it does not ask whether the location is loaded.
HiddenLocationObject* MainGameScreen::ObjectBySpawn(int spawn) const {
    Location* location = locationManager_ ? locationManager_->CurrentLocation() : nullptr;
    LocationObjects* objects = location ? location->GetLocationObjects() : nullptr;
    return objects ? objects->ObjectBySpawn(spawn) : nullptr;
}

// An object that has not landed gives an empty sprite, so moving its reservation to another slot
// shows no picture there before it arrives.
Sprite MainGameScreen::LandedSprite(int spawn) const {
    HiddenLocationObject* o = ObjectBySpawn(spawn);
    return o && o->IsClickedToGoal() ? o->GetPreviewSprite() : Sprite();
}

void MainGameScreen::UpdateGoals() {
    // Requests are counted, not merged: two landings during a running update lead to two further
    // passes, one after the other.
    ++pendingUpdates_;
    if (!updateRunning_) updates_ = StartRoutine(SlotUpdates());
}

Routine MainGameScreen::SlotUpdates() {
    updateRunning_ = true;
    while (pendingUpdates_ > 0) {
        // Taken off before the pass runs, so a request that arrives during it is counted for a
        // pass of its own.
        --pendingUpdates_;
        co_await SlotUpdate();
    }
    updateRunning_ = false;
}

void MainGameScreen::FollowMoves(const std::vector<SlotMove>& moves) {
    for (const SlotMove& m : moves) {
        HiddenLocationObject* o = ObjectBySpawn(m.carried.idSpawn);
        // Landed objects are skipped here; their icons are moved by AnimateMoves instead.
        if (o && o->IsFlying()) o->Retarget(*places[static_cast<std::size_t>(m.to)]);
    }
}

// Completes one move once its animation is over. The content comes from m.carried, a copy, because
// slots may swap: for A B A the moves are 2 to 1 with A and 1 to 2 with B, and by the second one
// slot 1 already holds A.
void MainGameScreen::Carry(const SlotMove& m) {
    PlaceObject& from = *places[static_cast<std::size_t>(m.from)];
    PlaceObject& to = *places[static_cast<std::size_t>(m.to)];
    from.ShowMoveIcon(false);
    from.ResetMoveIcon();
    to.ShowMoveIcon(false);
    to.ResetMoveIcon();
    to.IdObject = m.carried.idObject;
    to.IdObjectSpawn = m.carried.idSpawn;
    to.SetIcon(LandedSprite(m.carried.idSpawn));
    // The source is hidden only if nothing else has moved into it. Grouping refills each of its
    // sources, while closing the gaps can leave some empty.
    if (from.IsEmpty()) from.HideIcon();
}

// Clears the ids but leaves the sprite in place, unlike HideIcon. Merge depends on that:
// ShowMoveIcon shows nothing for a slot without a sprite.
void MainGameScreen::EmptySlot(PlaceObject& slot) {
    if (slot.parentIcons) slot.parentIcons->SetActive(false);
    slot.IdObject = PlaceObject::kEmpty;
    slot.IdObjectSpawn = PlaceObject::kEmpty;
}

// Takes the moves by value, since the coroutine needs them after its waits, when the caller's
// vector might be gone. With carry false only the pictures move and the ids are left alone.
Routine MainGameScreen::AnimateMoves(std::vector<SlotMove> moves, float seconds, bool carry) {
    // Where each moving copy goes: the rest place of the destination's copy.
    std::vector<Vec2> targets;
    // All the targets are read before the first copy moves. A slot can be source and destination
    // at once, and its copy would then no longer be at rest.
    for (const SlotMove& m : moves) {
        PlaceObject& to = *places[static_cast<std::size_t>(m.to)];
        targets.push_back(to.MoveIconTransform() ? to.MoveIconTransform()->WorldPosition()
                                                 : to.GetTransform().WorldPosition());
    }
    for (std::size_t i = 0; i < moves.size(); ++i) {
        PlaceObject& from = *places[static_cast<std::size_t>(moves[i].from)];
        if (from.parentIcons) from.parentIcons->SetActive(false);
        from.ShowMoveIcon(true);
        if (RectTransform* moving = from.MoveIconTransform()) {
            const Transform* parent = moving->Parent();
            // MoveLocal works in the space of the copy's parent, so the world position is
            // converted first.
            const Vec2 local = parent ? parent->InverseTransformPoint(targets[i]) : targets[i];
            hud_tweens::MoveLocal(*moving, local, seconds).SetEase(Ease::OutQuad);
        }
    }
    // Waits as long as the tweens last, so the copies have arrived before Carry hides them and
    // sets the icons.
    co_await Seconds(seconds);
    if (carry) {
        for (const SlotMove& m : moves) Carry(m);
    }
}

// Needs at least three slots in ascending order, as slot_row::Merges lists them. Every listed slot
// is emptied, and the first three are animated: the outer two fly into the middle one, which
// pulses and vanishes.
Routine MainGameScreen::Merge(SlotMerge merge) {
    for (int s : merge.slots) EmptySlot(*places[static_cast<std::size_t>(s)]);
    PlaceObject& left = *places[static_cast<std::size_t>(merge.slots[0])];
    PlaceObject& centre = *places[static_cast<std::size_t>(merge.slots[1])];
    PlaceObject& right = *places[static_cast<std::size_t>(merge.slots[2])];
    for (PlaceObject* p : {&left, &centre, &right}) p->ShowMoveIcon(true);
    if (audioManager_) audioManager_->PlayClip(AudioClipType::Merge, 0);
    // The carried contents stay unset because carry is false below: these slots are already empty,
    // and nothing may be written back.
    std::vector<SlotMove> together(2);
    together[0].from = merge.slots[0];
    together[1].from = merge.slots[2];
    together[0].to = together[1].to = merge.slots[1];
    co_await AnimateMoves(std::move(together), kMergeMove, false);
    for (PlaceObject* p : {&left, &right}) {
        p->ShowMoveIcon(false);
        p->ResetMoveIcon();
    }
    if (RectTransform* moving = centre.MoveIconTransform()) {
        hud_tweens::Scale(*moving, kMergePulse, kStep).SetLoops(2, LoopType::Yoyo);
        if (mergeSparkle) mergeSparkle->Play(moving->WorldPosition());
    }
    // Covers both halves of the pulse, 0.1 s up and 0.1 s down.
    co_await Seconds(2 * kStep);
    centre.ShowMoveIcon(false);
    centre.ResetMoveIcon();
    for (int s : merge.slots) {
        PlaceObject& slot = *places[static_cast<std::size_t>(s)];
        // A forced selection may have reserved the slot during the animation; its content then
        // stays untouched.
        if (slot.IsEmpty()) slot.HideIcon();
    }
}

// One pass over the row: group, merge, close the gaps. The row is read afresh after the waits,
// because objects can land or be selected by force in the meantime.
Routine MainGameScreen::SlotUpdate() {
    isUpdateGoalsProcess_ = true;
    std::vector<SlotContent> row = Row();
    const std::vector<SlotMove> grouping = slot_row::Grouping(row);
    // Flights are turned before the first wait, so that an object in the air heads for the slot
    // its reservation is moving to.
    FollowMoves(grouping);
    co_await Seconds(kStep);
    if (!grouping.empty()) {
        co_await AnimateMoves(grouping, kGroupMove, true);
        co_await Seconds(kStep);
    }
    row = Row();
    // Judged before the merges on the same snapshot, since Merge empties slots and waits. A stuck
    // row has no three equal objects, so the loop below then does nothing.
    const bool stuck = slot_row::IsStuck(row);
    for (const SlotMerge& merge : slot_row::Merges(row)) co_await Merge(merge);
    if (stuck && hiddenEntity_) hiddenEntity_->AllSlotsBusy();
    co_await Seconds(kStep);
    row = Row();
    const std::vector<SlotMove> closeUp = slot_row::Compaction(row);
    if (!closeUp.empty()) {
        // The ids move before the icons do. In the order planned, a slot may be emptied by one
        // move and filled by a later one, so this loop must keep that order.
        for (const SlotMove& m : closeUp) {
            PlaceObject& from = *places[static_cast<std::size_t>(m.from)];
            PlaceObject& to = *places[static_cast<std::size_t>(m.to)];
            to.IdObject = m.carried.idObject;
            to.IdObjectSpawn = m.carried.idSpawn;
            from.IdObject = from.IdObjectSpawn = PlaceObject::kEmpty;
        }
        FollowMoves(closeUp);
        // The ids are final by now, so taps are accepted again while the icons are still sliding;
        // FindFreePlace already sees the closed row.
        isUpdateGoalsProcess_ = false;
        co_await AnimateMoves(closeUp, kCloseUp, true);
    }
    MirrorRow();
    // Needed for a pass without gaps, which does not reach the earlier reset.
    isUpdateGoalsProcess_ = false;
}

void MainGameScreen::MirrorRow() {
    if (!hiddenEntity_) return;
    const std::vector<SlotContent> row = Row();
    // Stops at the shorter of the row and the entity's slot count. Empty slots are passed on too,
    // as kEmpty.
    for (std::size_t i = 0; i < row.size() && i < static_cast<std::size_t>(HiddenGameEntity::CountSlots); ++i)
        hiddenEntity_->SetPlaceSlot(static_cast<int>(i), row[i].idObject);
    if (maxSlots) maxSlots->SetActive(slot_row::IsNearlyFull(row));
}

void MainGameScreen::OnResume() {
    // Hidden under another screen, the running update stopped with the screen's routines.
    if (updateRunning_ && !updates_.Running()) {
        // The interrupted routine did not get to reset its own flags; left set, they would block
        // new updates and refuse taps.
        updateRunning_ = false;
        isUpdateGoalsProcess_ = false;
        for (PlaceObject* p : places) {
            p->ShowMoveIcon(false);
            p->ResetMoveIcon();
        }
        // The interrupted pass had already been taken off the count, so it is added again to be
        // repeated from the current ids.
        ++pendingUpdates_;
        updates_ = StartRoutine(SlotUpdates());
    }
}

// ---- the level's events ----

void MainGameScreen::RestoreExactObject(const std::vector<int>& spawnIds) {
    for (PlaceObject* p : places) {
        // Matches by spawn id, because several slots can hold the same object id. The gaps stay
        // until the next slot update.
        if (p->IsEmpty() || std::find(spawnIds.begin(), spawnIds.end(), p->IdObjectSpawn) == spawnIds.end())
            continue;
        p->IdObject = p->IdObjectSpawn = PlaceObject::kEmpty;
        p->HideIcon();
    }
}

void MainGameScreen::ClearSlots() {
    if (maxSlots) maxSlots->SetActive(false);
    std::vector<int> shown;
    for (const PlaceObject* p : places) {
        if (!p->IsEmpty()) shown.push_back(p->IdObjectSpawn);
    }
    // The slots are not emptied here but in RestoreExactObject, when onRestoreObjects names their
    // spawn ids.
    hiddenEntity_->RestoreObjectSpawn(shown);
}

void MainGameScreen::RestartLevel() {
    if (maxSlots) maxSlots->SetActive(false);
    // The update is stopped before the slots are cleared, or it could resume and write old
    // contents back. Its flags are reset by hand, since a stopped routine does not reach its end.
    EnsureRoutineStopped(this, updates_);
    updateRunning_ = false;
    pendingUpdates_ = 0;
    isUpdateGoalsProcess_ = false;
    for (PlaceObject* p : places) {
        p->ShowMoveIcon(false);
        p->ResetMoveIcon();
        p->IdObject = p->IdObjectSpawn = PlaceObject::kEmpty;
        p->HideIcon();
    }
}

void MainGameScreen::FreezeTime(bool active) {
    if (freezeState) freezeState->SetActive(active);
}

bool MainGameScreen::IsOnTop() const {
    return root_ && root_->TopShowScreen() == ToID(ScreenCoreIdentificator::MainGame);
}

bool MainGameScreen::CanTryRestoreForever() const {
    return IsOnTop();
}

void MainGameScreen::TimeLeft() {
    const bool ads = adsEntity_ && adsEntity_->IsAvailableReward();
    ScreenHelper::ShowScreen(ads ? ScreenCoreIdentificator::TimeLeft
                                 : ScreenCoreIdentificator::TimeLeftNoAds);
}

void MainGameScreen::SlotsBusy() {
    // With another screen on top, neither the timer nor the screens are touched.
    if (!IsOnTop()) return;
    hiddenEntity_->PauseTimerForever(false);
    ScreenHelper::ShowScreen(ScreenCoreIdentificator::BusySlots);
}

void MainGameScreen::WinGame() {
    // Read before any screen closes; it decides whether the win screen follows or the player goes
    // straight to SelectLevel.
    const bool passedBefore = hiddenEntity_->IsZeroLevelPassed();
    if (root_) {
        root_->CloseLast(true);
        if (root_->TopScreen() == this) root_->CloseLast(true);
    }
    ScreenHelper::ShowScreen(passedBefore ? ScreenCoreIdentificator::WinGame
                                          : ScreenCoreIdentificator::SelectLevel);
}

void MainGameScreen::DestroyLevel() {
    // The location manager outlives this screen, which may already be closing (a won level).
    LocationManager* manager = locationManager_;
    // Both the first argument and the capture are the manager, not this, so the unloading does not
    // depend on the screen.
    RunNextFrame(manager, [manager] { manager->UnloadCurrentLocation(); });
}

void MainGameScreen::OpenPause() {
    HiddenGameEntity* entity = hiddenEntity_;
    if (!entity) return;
    entity->PauseTimer(false);
    // The callback holds the entity instead of this and restarts the time when the pause screen
    // closes.
    ScreenHelper::ShowScreen(ScreenCoreIdentificator::SettingsGame, nullptr,
                             [entity](const std::any&) { entity->RestoreTime(); });
    // A pause screen that did not come (no template for it) must not keep the level paused.
    ScreenRoot* screens = root_;
    // A screen still loading is left alone: it will appear, and its own callback restores the
    // time.
    RunNextFrame(this, [entity, screens] {
        if (screens && !screens->FindScreen(ToID(ScreenCoreIdentificator::SettingsGame)) &&
            !screens->IsLoadingScreen())
            entity->RestoreTime();
    });
}

void MainGameScreen::TryPause() {
    if (!IsOnTop() || (tutorial_ && tutorial_->IsTutorialProcess)) return;
    // On a run marked as first, one request is swallowed and remembered; the next one opens the
    // pause. The pause button calls OpenPause directly and skips these checks.
    if (player_ && player_->IsRunAsFirst() && !firstShowPause_) {
        firstShowPause_ = true;
        return;
    }
    OpenPause();
}

}  // namespace tt
