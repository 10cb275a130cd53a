#pragma once
// The screen stack of the game scene, on its interface canvas. Every request for a screen comes
// here (through ScreenHelper::ShowScreen): the screen's template is looked up, the request waits
// while the screen's flags say it may not appear yet (one copy only, a tutorial running, other
// screens queued, the busy overlay showing), then the screen is created, the screens under it
// hidden or closed as its flags say, and pushed. Screens close from the top.
//
// Three overlays: `loading` (busy: the time service reconnecting or a purchase pending),
// `loadingResource` (a screen's own scene is loading), `loadingAds` (a rewarded ad is fetched; when
// none comes, `noAdsNotice` tells the player so for a moment).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "gamecore/data/EnumID.h"
#include "gamecore/screensystem/BaseScreen.h"
#include "gamecore/screensystem/ScreenData.h"

namespace tt {

template <typename T>
class FieldTable;
class GameObject;
class MainGameData;
class TutorialController;

class ScreenRoot : public Component {
public:
    static void Describe(FieldTable<ScreenRoot>& table);

    // The screen root of the loaded game scene, or null.
    static ScreenRoot* Current();

    ~ScreenRoot() override;

    void Construct(BaseScreen::Factory& factoryScreens, MainGameData* data, TutorialController* tutorial);

    // Template fields.
    GameObject* loading = nullptr;
    GameObject* loadingResource = nullptr;
    GameObject* loadingAds = nullptr;
    GameObject* noAdsNotice = nullptr;
    GameObject* underMainUiParent = nullptr;

    // How long the "no ad available" notice stays, in real seconds.
    static constexpr double NoAdsNoticeSeconds = 2;

    Event<EnumID> onShowScreen;
    Event<EnumID> onCloseScreen;
    Event<> onAllClosed;

    bool IsLockWaitTutorial = false;
    bool IsLockShowingScreens = false;

    void ShowScreen(ScreenData screenData);
    void CloseLast(bool isUseHideOverScreen);
    void CloseAllScreens();
    void CloseAllScreensExcept(EnumID screenId);
    // The first open screen with this identifier counting from the top, or null.
    BaseScreen* FindScreen(EnumID id) const;
    bool IsSameTypeIdentificator(EnumID id) const;
    int CountScreens() const;
    // The top screen's identifier, 0 with no screen open.
    EnumID TopShowScreen() const;
    BaseScreen* TopScreen() const;
    // Open screens not marked isIgnoreQueue.
    int CountQueueScreens() const;
    void HideLast();
    void ShowLast();
    void ShowLoadingPurchase(bool isShow);
    bool IsLoadingScreen() const { return isLoadingScreen_; }
    EnumID WaitTutorId() const { return waitTutorId_; }
    bool IsLoadingVisible() const;

    // A screen is going away (its destructor tells every root, which drops its entry).
    static void ForgetScreen(BaseScreen* screen);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // What a found screen is made from: a template, or an object a screen scene already holds.
    struct Found {
        BaseScreen* prototype = nullptr;
        const Template* screenTemplate = nullptr;
    };
    void FindScreenComplete(Found found, ScreenData screenData);
    void CompleteShowScreen(Found found, ScreenData screenData);
    Routine WaitThenShow(Found found, ScreenData screenData, std::function<bool()> ready, bool tutorialWait);
    bool IsAlive(const BaseScreen* screen) const;
    GameObject& ParentFor(const BaseScreen& prototype);
    static bool IsVisible(const GameObject* object);
    static void SetVisible(GameObject* object, bool visible);

    BaseScreen::Factory* factoryScreens_ = nullptr;
    MainGameData* data_ = nullptr;
    TutorialController* tutorial_ = nullptr;
    std::vector<BaseScreen*> screens_;
    EnumID waitTutorId_;
    bool isWaitPurchase_ = false;
    bool isLoadingScreen_ = false;
    bool isRestoredConnection_ = false;
    RoutineHandle resourceOverlayWait_;
    RoutineHandle noAdsNoticeWait_;
};

}  // namespace tt
