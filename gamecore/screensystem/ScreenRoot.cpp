/*
 * Keeps the stack of open screens, decides when a requested one may appear and closes the topmost.
 * ShowScreen gets a prototype from the current EntityResources; FindScreenComplete reads its flags
 * and either goes on or parks the request in a WaitThenShow routine; CompleteShowScreen makes the
 * screen and pushes it on screens_. The stack may hold null or dying entries, so queries filter
 * through IsAlive. The busy overlays are driven separately, mostly by the subscriptions made in
 * Awake.
 */
#include "gamecore/screensystem/ScreenRoot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "gamecore/screensystem/EntityResources.h"
#include "gamecore/timings/TimeUtil.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/util/ads/IAds.h"

namespace tt {

namespace {
// Every live root (normally one, the game scene's), newest last.
std::vector<ScreenRoot*>& Roots() {
    static std::vector<ScreenRoot*> roots;
    return roots;
}
}  // namespace

void ScreenRoot::Describe(FieldTable<ScreenRoot>& t) {
    t.Field("loading", &ScreenRoot::loading);
    t.Field("loadingResource", &ScreenRoot::loadingResource);
    t.Field("loadingAds", &ScreenRoot::loadingAds);
    t.Field("noAdsNotice", &ScreenRoot::noAdsNotice);
    t.Field("underMainUiParent", &ScreenRoot::underMainUiParent);
}

ScreenRoot* ScreenRoot::Current() {
    for (auto it = Roots().rbegin(); it != Roots().rend(); ++it) {
        // A root stays listed until its OnDestroy, so one already on its way out has to be passed
        // over.
        if (!(*it)->IsBeingDestroyed() && !(*it)->GetGameObject().IsBeingDestroyed()) return *it;
    }
    return nullptr;
}

// Entries are blanked, not erased, so a walk over screens_ that is under way keeps its iterators;
// CloseLast pops the nulls later.
void ScreenRoot::ForgetScreen(BaseScreen* screen) {
    for (ScreenRoot* root : Roots())
        std::replace(root->screens_.begin(), root->screens_.end(), screen, static_cast<BaseScreen*>(nullptr));
}

ScreenRoot::~ScreenRoot() {
    // Covers a root whose OnDestroy did not run; after OnDestroy this finds nothing to erase.
    std::erase(Roots(), this);
}

void ScreenRoot::Construct(BaseScreen::Factory& factoryScreens, MainGameData* data,
                           TutorialController* tutorial) {
    factoryScreens_ = &factoryScreens;
    data_ = data;
    tutorial_ = tutorial;
}

void ScreenRoot::Awake() {
    Roots().push_back(this);
    // The busy overlay follows the time service's reconnection.
    Connections().Add(TimeUtil::onConnectionStart.Subscribe([this] {
        isRestoredConnection_ = false;
        // A short break shows no overlay: restored after 0.1 s, the flag is already true when this
        // fires at 0.2 s.
        RunAfter(this, 0.2, [this] {
            if (!isRestoredConnection_) SetVisible(loading, true);
        });
    }));
    Connections().Add(TimeUtil::onConnectionRestore.Subscribe([this] {
        isRestoredConnection_ = true;
        // A purchase uses the same overlay, so a restored connection must not hide it while one is
        // pending.
        if (!isWaitPurchase_) SetVisible(loading, false);
    }));
    Connections().Add(TimeUtil::onConnectionError.Subscribe([this] {
        if (!isWaitPurchase_) SetVisible(loading, false);
    }));
    // A rewarded ad asked for before one was ready: the overlay waits for it.
    IAds* ads = IAds::Current();
    // Without an ads service Awake ends here, so subscriptions that don't need one belong above.
    if (!ads) return;
    Connections().Add(ads->OnRewardNotAvailableState().Subscribe([this] {
        SetVisible(noAdsNotice, false);
        SetVisible(loadingAds, true);
    }));
    Connections().Add(ads->OnChangeStatusReward().Subscribe([this, ads] {
        // Only a player waiting at the overlay gets the ad; otherwise a status change would start
        // one unasked.
        if (!IsVisible(loadingAds)) return;
        SetVisible(loadingAds, false);
        ads->TryShowRewardAgain();
    }));
    Connections().Add(ads->OnRewardRequestFailed().Subscribe([this] {
        SetVisible(loadingAds, false);
        if (!noAdsNotice) return;
        SetVisible(noAdsNotice, true);
        // Restarts the wait, so a second failure keeps the notice up for the full time and not the
        // rest of the first.
        EnsureRoutineStopped(this, noAdsNoticeWait_);
        noAdsNoticeWait_ =
            RunAfterUnscaled(this, NoAdsNoticeSeconds, [this] { SetVisible(noAdsNotice, false); });
    }));
}

void ScreenRoot::OnDestroy() {
    std::erase(Roots(), this);
}

bool ScreenRoot::IsVisible(const GameObject* object) {
    return object && object->ActiveSelf();
}

void ScreenRoot::SetVisible(GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

bool ScreenRoot::IsLoadingVisible() const {
    return IsVisible(loading);
}

bool ScreenRoot::IsAlive(const BaseScreen* screen) const {
    return screen && !screen->IsBeingDestroyed() && !screen->GetGameObject().IsBeingDestroyed();
}

// --- Requests ---

void ScreenRoot::ShowScreen(ScreenData screenData) {
    // A locked root drops the request; it isn't queued for later.
    if (IsLockShowingScreens || IsBeingDestroyed()) return;
    EntityResources* holder = EntityResources::GetCurrent();
    if (!holder) {
        log::Error("Screen {} requested, but the scene has no screen resources",
                   screenData.ScreenId.ToString());
        return;
    }
    // Set before the search because the callback runs inside FindScreen and clears it; set
    // afterwards, it would stay true.
    isLoadingScreen_ = true;
    const EntityResources::Lookup lookup = holder->FindScreen(
        screenData.ScreenId, [this, screenData](BaseScreen& prototype, const Template* screenTemplate) {
            FindScreenComplete({&prototype, screenTemplate}, screenData);
            SetVisible(loadingResource, false);
            isLoadingScreen_ = false;
        });
    switch (lookup) {
        case EntityResources::Lookup::Found:
            break;
        case EntityResources::Lookup::SceneLoad:
            // The loaded scene may bring a holder of its own, so the next request has to look
            // again.
            EntityResources::ClearWithSave();
            EnsureRoutineStopped(this, resourceOverlayWait_);
            resourceOverlayWait_ = RunAfter(this, 0.1, [this] {
                if (isLoadingScreen_) SetVisible(loadingResource, true);
            });
            break;
        case EntityResources::Lookup::Missing:
            // The callback never ran on this path, so the flag is cleared here.
            isLoadingScreen_ = false;
            break;
    }
}

void ScreenRoot::FindScreenComplete(Found found, ScreenData screenData) {
    const BaseScreen& prototype = *found.prototype;
    const EnumID id = screenData.ScreenId;
    // The first condition that holds picks the wait. WaitThenShow doesn't return here, so the
    // later conditions aren't tested for that request.
    if (prototype.IsOnlyOneCopyForType() && IsSameTypeIdentificator(id)) {
        StartRoutine(WaitThenShow(
            found, std::move(screenData), [this, id] { return !IsSameTypeIdentificator(id); }, false));
        return;
    }
    if (prototype.IsWaitTutorialClose() && tutorial_ && tutorial_->IsTutorialProcess && !IsLockWaitTutorial) {
        // Reserves the identifier while the request waits: IsSameTypeIdentificator counts it as
        // open, which holds back a second request for a one-copy screen.
        waitTutorId_ = id;
        StartRoutine(WaitThenShow(
            found, std::move(screenData), [this] { return !tutorial_->IsTutorialProcess; }, true));
        return;
    }
    // Screens that ignore the queue don't count: with two open, one of them ignoring it, the count
    // is 1 and the request waits.
    if (prototype.IsShowLastQueue() && CountQueueScreens() > 0) {
        StartRoutine(WaitThenShow(
            found, std::move(screenData), [this] { return CountQueueScreens() == 0 && !IsLoadingVisible(); },
            false));
        return;
    }
    if (IsLoadingVisible()) {
        StartRoutine(WaitThenShow(
            found, std::move(screenData), [this] { return !IsLoadingVisible(); }, false));
        return;
    }
    CompleteShowScreen(found, std::move(screenData));
}

// Parameters are taken by value because the routine outlives its caller; references would dangle
// at the first co_await.
Routine ScreenRoot::WaitThenShow(Found found, ScreenData screenData, std::function<bool()> ready,
                                 bool tutorialWait) {
    Until readyToShow(std::move(ready));
    co_await readyToShow;
    if (tutorialWait) {
        const EnumID after = found.prototype->OnlyScreenAfterTutorial();
        Until afterOnTop([this, after] { return TopShowScreen() == after; });
        // With a screen named, the end of the tutorial isn't enough: that screen must also be on
        // top. An empty identifier skips this second wait.
        if (!after.IsEmpty()) co_await afterOnTop;
    }
    CompleteShowScreen(found, std::move(screenData));
    // Released after the push, so there is no moment when the screen is neither reserved nor on
    // the stack.
    if (tutorialWait) waitTutorId_ = EnumID::Empty();
}

GameObject& ScreenRoot::ParentFor(const BaseScreen& prototype) {
    if (prototype.IsUnderMainUi() && underMainUiParent) return *underMainUiParent;
    return GetGameObject();
}

void ScreenRoot::CompleteShowScreen(Found found, ScreenData screenData) {
    if (!factoryScreens_) {
        log::Error("Screen {} cannot be made: the screen root has no screen factory",
                   screenData.ScreenId.ToString());
        return;
    }
    GameObject& parent = ParentFor(*found.prototype);
    // A template gives a new object; without one the prototype itself, loaded from its scene,
    // becomes the screen.
    BaseScreen* screen = found.screenTemplate
                             ? factoryScreens_->Create(*found.screenTemplate, parent)
                             : factoryScreens_->Adopt(found.prototype->GetGameObject(), parent);
    if (!screen) {
        log::Error("Screen {} could not be made from its template", screenData.ScreenId.ToString());
        return;
    }
    screen->SetActive(true);
    if (screenData.OnClose) screen->Connections().Add(screen->onClose.Subscribe(screenData.OnClose));
    screen->InitParam(screenData.Param);
    // The new screen isn't on the stack yet, so closing and hiding act on the one before it.
    // Pushed earlier, it would close or hide itself.
    if (BaseScreen* top = TopScreen(); top && top->IsCloseByOpenAnotherScreen()) CloseLast(false);
    if (screen->IsHideOverScreen()) HideLast();
    screens_.push_back(screen);
    onShowScreen.Invoke(screenData.ScreenId);
}

// --- Closing ---

void ScreenRoot::CloseLast(bool isUseHideOverScreen) {
    BaseScreen* popped = nullptr;
    while (!screens_.empty()) {
        BaseScreen* entry = screens_.back();
        screens_.pop_back();
        // Dead entries are dropped on the way, so one call closes one live screen.
        if (IsAlive(entry)) {
            popped = entry;
            break;
        }
    }
    if (!popped) return;
    // The closing screen is already popped, so ShowLast reaches the one beneath it.
    if (isUseHideOverScreen && popped->IsHideOverScreen()) ShowLast();
    // Read before Destroy, as the screen must not be used after it.
    const EnumID id = popped->ScreenIdentificator();
    GameObject::Destroy(&popped->GetGameObject());
    onCloseScreen.Invoke(id);
    if (CountScreens() == 0) onAllClosed.Invoke();
}

// False keeps hidden screens from being shown just before they are closed in turn.
void ScreenRoot::CloseAllScreens() {
    while (CountScreens() > 0) CloseLast(false);
}

// Stops at the first match from the top: with A, B, C open and B named, C closes while B and A
// stay. Without a match all are closed.
void ScreenRoot::CloseAllScreensExcept(EnumID screenId) {
    while (CountScreens() > 0 && TopShowScreen() != screenId) CloseLast(false);
}

// --- Queries ---

BaseScreen* ScreenRoot::FindScreen(EnumID id) const {
    // Searched from the top, so of two screens with one identifier the newer is found.
    for (auto it = screens_.rbegin(); it != screens_.rend(); ++it) {
        if (IsAlive(*it) && (*it)->ScreenIdentificator() == id) return *it;
    }
    return nullptr;
}

bool ScreenRoot::IsSameTypeIdentificator(EnumID id) const {
    return FindScreen(id) != nullptr || (!id.IsEmpty() && id == waitTutorId_);
}

int ScreenRoot::CountScreens() const {
    return static_cast<int>(
        std::count_if(screens_.begin(), screens_.end(), [this](BaseScreen* s) { return IsAlive(s); }));
}

BaseScreen* ScreenRoot::TopScreen() const {
    for (auto it = screens_.rbegin(); it != screens_.rend(); ++it) {
        if (IsAlive(*it)) return *it;
    }
    return nullptr;
}

EnumID ScreenRoot::TopShowScreen() const {
    const BaseScreen* top = TopScreen();
    return top ? top->ScreenIdentificator() : EnumID::Empty();
}

int ScreenRoot::CountQueueScreens() const {
    return static_cast<int>(std::count_if(screens_.begin(), screens_.end(), [this](BaseScreen* s) {
        return IsAlive(s) && !s->IsIgnoreQueue();
    }));
}

void ScreenRoot::HideLast() {
    // Deactivation reaches BaseScreen::OnDisable, so a started screen gets OnPause; ShowLast
    // brings it OnResume.
    if (BaseScreen* top = TopScreen()) top->SetActive(false);
}

void ScreenRoot::ShowLast() {
    if (BaseScreen* top = TopScreen()) top->SetActive(true);
}

void ScreenRoot::ShowLoadingPurchase(bool isShow) {
    SetVisible(loading, isShow);
    isWaitPurchase_ = isShow;
}

}  // namespace tt
