#pragma once
// Base of every screen and popup: a component on the root object of a screen template, known by
// its identifier. The screen's flags (set in the template) tell the ScreenRoot when it may appear
// and what it does to the screens under it; its pages are groups of objects shown together with
// small animations, and closing steps back through them before the screen itself closes.
//
// Calling order: created and activated -> InitParam(param) at once -> when the component starts
// (next frame) the page controls are initialised, then InitScreen() -> OnPause()/OnResume() each
// time it is hidden and shown again -> on destruction OnBeforeClose(), onClose(ParamForClose()),
// OnClose().
//
// A subclass that needs more services declares its own Construct(...) with them and calls
// BaseScreen::Construct from it.
#include <any>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "gamecore/data/EnumID.h"
#include "gamecore/screensystem/IScreenParam.h"

namespace tt {

template <typename T>
class FieldTable;
class GameObject;
class GamePlayer;
class MainGameData;
class ScreenPage;
class ScreenRoot;
class Template;

class BaseScreen : public Component {
public:
    // Makes a screen from its template under a parent; the game's one fills the injected fields.
    class Factory {
    public:
        virtual ~Factory() = default;
        virtual BaseScreen* Create(const Template& screenTemplate, GameObject& parent) = 0;
        // A screen whose object already exists (the root of a scene of its own): moved under the
        // parent and injected.
        virtual BaseScreen* Adopt(GameObject& screenRoot, GameObject& parent) = 0;
    };

    static void Describe(FieldTable<BaseScreen>& table);

    ~BaseScreen() override;

    void Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player);

    // Template fields.
    EnumID screenIdentificator;
    bool isWaitTutorialClose = false;
    EnumID onlyScreenAfterTutorial;
    bool isOnlyOneCopyForType = false;
    bool isIgnoreQueue = false;
    bool isShowLastQueue = false;
    bool isUnderMainUi = false;
    bool isCloseByOpenAnotherScreen = false;
    bool isHideOverScreen = false;
    std::vector<ScreenPage*> pages;

    Event<const std::any&> onClose;
    Event<EnumID> onShowPage;
    Event<EnumID> onClosePage;

    // Pages. With isCloseLastPages every page is closed first.
    void ShowPage(EnumID pageId, bool isCloseLastPages, std::shared_ptr<void> param = nullptr,
                  bool isIgnoreSame = false);
    // The close action: back to the previous page, or, without one, the screen closes.
    void CloseLast();
    void CloseAllPages();
    void PlayActionsForPage(EnumID pageId);
    void SetActive(bool isActive);

    EnumID ScreenIdentificator() const { return screenIdentificator; }
    bool IsShowLastQueue() const { return isShowLastQueue; }
    bool IsIgnoreQueue() const { return isIgnoreQueue; }
    EnumID OnlyScreenAfterTutorial() const { return onlyScreenAfterTutorial; }
    bool IsOnlyOneCopyForType() const { return isOnlyOneCopyForType; }
    bool IsWaitTutorialClose() const { return isWaitTutorialClose; }
    bool IsUnderMainUi() const { return isUnderMainUi; }
    bool IsCloseByOpenAnotherScreen() const { return isCloseByOpenAnotherScreen; }
    EnumID CurrentPageId() const;
    GameObject& ScreenGo() const { return GetGameObject(); }
    bool IsStarted() const { return isStart_; }

    virtual void InitScreen() {}
    virtual std::any ParamForClose() { return {}; }
    virtual void OnShowPrevPage(EnumID prevPage, bool isCloseAllPages);
    // True vetoes the close.
    virtual bool BeforeCloseLast(ScreenPage* /*screenPage*/) { return false; }
    virtual void OnCloseLastPage(EnumID /*pageId*/) {}
    virtual void InitParam(const std::shared_ptr<IScreenParam>& /*param*/) {}
    virtual void OnBeforeClose() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnClose() {}
    virtual bool IsHideOverScreen() const { return isHideOverScreen; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    ScreenRoot* root_ = nullptr;
    MainGameData* data_ = nullptr;
    GamePlayer* player_ = nullptr;

private:
    ScreenPage* currentPage_ = nullptr;
    ScreenPage* lastSavePage_ = nullptr;
    bool isStart_ = false;
    bool closed_ = false;
};

}  // namespace tt
