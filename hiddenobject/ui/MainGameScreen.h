#pragma once
// The in-level screen. It starts the level, shows the loading of the location, then the
// head-up display: the slot row at the bottom, the goals, the timer and the level number. It takes
// every tapped object from the location, reserves the leftmost free slot and sends the object
// flying there; after each landing it runs the slot update (group equal objects, merge three
// landed equal ones, close the gaps, report a stuck row, mirror the row into the level flow).
// It also answers the level's events: win, time-out, busy slots, paid clearing, restart, leave,
// the frozen timer, and pausing when the application loses focus.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/ObjectRef.h"
#include "gamecore/screensystem/BaseScreen.h"
#include "hiddenobject/ui/SlotRow.h"

namespace tt {

template <typename T>
class FieldTable;
class AdsEntity;
class AnimationPlayer;
class AudioManager;
class Button;
class CanvasGroup;
class HiddenGameEntity;
class HiddenLocationObject;
class Image;
class Location;
class LocationManager;
class LocationObjects;
class PlaceObject;
class SparkleBurst;
class Sprite;
class Text;
class TutorialController;

class MainGameScreen : public BaseScreen {
public:
    static void Describe(FieldTable<MainGameScreen>& table);

    // Template fields.
    GameObject* loading = nullptr;
    Text* loadingText = nullptr;
    Image* fillLoading = nullptr;
    AnimationPlayer* loadingAnimator = nullptr;
    GameObject* maxSlots = nullptr;
    Text* levelText = nullptr;
    CanvasGroup* main = nullptr;
    GameObject* freezeState = nullptr;
    std::vector<PlaceObject*> places;
    Button* pauseButton = nullptr;
    SparkleBurst* mergeSparkle = nullptr;  // optional: bursts where three objects merge

    void Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player, LocationManager* locationManager,
                   TutorialController* tutorial, AudioManager* audioManager);

    void InitScreen() override;
    void Update() override;
    void OnResume() override;
    void OnClose() override;

    // The location's selection handler: false when the object must stay in the location.
    bool SelectLocationObject(HiddenLocationObject& object, bool isForce);
    PlaceObject* FindFreePlace() const;

    void ProgressTick(float progress);
    void CompleteLocationShow();
    // The location could not be shown: the attempt ends without a heart and the player goes home,
    // where a message says so.
    void LocationFailed();
    void LetTheViewClearTheHud(Location& location);
    void UpdateGoals();
    void OpenPause();
    void TryPause();

    bool IsUpdateGoalsProcess() const { return isUpdateGoalsProcess_; }
    // A slot update is running or waiting.
    bool IsSlotUpdateBusy() const { return updateRunning_ || pendingUpdates_ > 0; }
    bool IsHudShown() const { return hudShown_; }
    // The row as the slot rules see it.
    std::vector<SlotContent> Row() const;
    // The level's location once it is shown, else null.
    Location* CurrentLocation() const;

private:
    void RunLevel();
    void WinGame();
    void TimeLeft();
    void RestoreExactObject(const std::vector<int>& spawnIds);
    void RestartLevel();
    void SlotsBusy();
    void ClearSlots();
    void DestroyLevel();
    void FreezeTime(bool active);
    bool CanTryRestoreForever() const;
    bool IsOnTop() const;

    Routine SlotUpdates();
    Routine SlotUpdate();
    Routine AnimateMoves(std::vector<SlotMove> moves, float seconds, bool carry);
    Routine Merge(SlotMerge merge);
    void EmptySlot(PlaceObject& slot);
    // The reserved object's flight follows its reservation to another slot.
    void FollowMoves(const std::vector<SlotMove>& moves);
    void Carry(const SlotMove& move);
    HiddenLocationObject* ObjectBySpawn(int spawn) const;
    Sprite LandedSprite(int spawn) const;
    void MirrorRow();

    LocationManager* locationManager_ = nullptr;
    ObjectRef locationManagerRef_;  // a scene's objects may go in any order
    TutorialController* tutorial_ = nullptr;
    AudioManager* audioManager_ = nullptr;
    HiddenGameEntity* hiddenEntity_ = nullptr;
    AdsEntity* adsEntity_ = nullptr;
    bool firstShowPause_ = false;
    bool isUpdateGoalsProcess_ = false;
    bool updateRunning_ = false;
    int pendingUpdates_ = 0;
    bool hudShown_ = false;
    bool levelLoaded_ = false;
    Vec2 hudMeasuredOn_;  // the screen size the view's insets were measured on
    RoutineHandle updates_;
    ScopedConnection selectConnection_;  // to the current location
};

}  // namespace tt
