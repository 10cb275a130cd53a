/*
 * Runs a screen's life and its page navigation. The component callbacks turn activation and
 * destruction into the pause, resume and close hooks: isStart_ holds the pause hooks back until
 * the screen has started, and closed_ lets the close sequence run once. ShowPage moves
 * currentPage_ forward, and CloseLast walks it back through the previous pages. When there is
 * none, CloseLast hands over to the ScreenRoot, which destroys the object and so leads to
 * OnDestroy.
 */
#include "gamecore/screensystem/BaseScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "gamecore/screensystem/EnumIdField.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/screensystem/pages/ScreenPage.h"

namespace tt {

void BaseScreen::Describe(FieldTable<BaseScreen>& t) {
    t.Field("screenIdentificator", &BaseScreen::screenIdentificator);
    t.Field("isWaitTutorialClose", &BaseScreen::isWaitTutorialClose);
    t.Field("onlyScreenAfterTutorial", &BaseScreen::onlyScreenAfterTutorial);
    t.Field("isOnlyOneCopyForType", &BaseScreen::isOnlyOneCopyForType);
    t.Field("isIgnoreQueue", &BaseScreen::isIgnoreQueue);
    t.Field("isShowLastQueue", &BaseScreen::isShowLastQueue);
    t.Field("isUnderMainUi", &BaseScreen::isUnderMainUi);
    t.Field("isCloseByOpenAnotherScreen", &BaseScreen::isCloseByOpenAnotherScreen);
    t.Field("isHideOverScreen", &BaseScreen::isHideOverScreen);
    t.Field("pages", &BaseScreen::pages);
}

BaseScreen::~BaseScreen() {
    // Roots keep raw pointers to their screens, so this one's entries are blanked before the
    // memory goes.
    ScreenRoot::ForgetScreen(this);
}

void BaseScreen::Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player) {
    root_ = &root;
    data_ = data;
    player_ = player;
}

EnumID BaseScreen::CurrentPageId() const {
    return currentPage_ ? currentPage_->ID() : EnumID::Empty();
}

void BaseScreen::Start() {
    isStart_ = true;
    for (ScreenPage* page : pages) {
        if (!page) continue;
        page->SetRunner(this);
        // Pages get the screen's own CloseLast, so a close from a page meets the same
        // BeforeCloseLast veto.
        page->InitPageControl([this] { CloseLast(); });
    }
    InitScreen();
}

void BaseScreen::OnEnable() {
    if (isStart_) OnResume();
}

void BaseScreen::OnDisable() {
    if (isStart_ && !IsBeingDestroyed()) OnPause();
}

void BaseScreen::OnDestroy() {
    if (closed_) return;
    closed_ = true;
    OnBeforeClose();
    onClose.Invoke(ParamForClose());
    OnClose();
}

void BaseScreen::SetActive(bool isActive) {
    ScreenGo().SetActive(isActive);
}

void BaseScreen::CloseAllPages() {
    for (ScreenPage* page : pages) {
        if (page) page->Close();
    }
    currentPage_ = nullptr;
}

void BaseScreen::ShowPage(EnumID pageId, bool isCloseLastPages, std::shared_ptr<void> param,
                          bool isIgnoreSame) {
    if (pageId == CurrentPageId() && !isIgnoreSame) return;
    // Closing comes before the search, so an unknown pageId leaves the screen with no current
    // page.
    if (isCloseLastPages) CloseAllPages();
    ScreenPage* page = nullptr;
    for (ScreenPage* candidate : pages) {
        if (candidate && candidate->ID() == pageId) {
            page = candidate;
            break;
        }
    }
    if (!page) return;
    page->SetRunner(this);
    page->Show(std::move(param));
    // currentPage_ is still the page being left here; after CloseAllPages it is null and nothing
    // is remembered.
    if (page->IsSaveLastPage()) lastSavePage_ = currentPage_;
    currentPage_ = page;
    onShowPage.Invoke(pageId);
}

void BaseScreen::OnShowPrevPage(EnumID prevPage, bool isCloseAllPages) {
    ShowPage(prevPage, isCloseAllPages);
}

void BaseScreen::PlayActionsForPage(EnumID pageId) {
    for (ScreenPage* page : pages) {
        if (page && page->ID() == pageId) page->PlayActions();
    }
}

void BaseScreen::CloseLast() {
    if (BeforeCloseLast(currentPage_)) return;
    if (currentPage_ && !currentPage_->PrevPageId().IsEmpty()) {
        // Kept in a local because OnShowPrevPage moves currentPage_ before the step back is
        // finished.
        ScreenPage* leaving = currentPage_;
        const EnumID leavingId = leaving->ID();
        const bool closeAll = leaving->IsCloseAllPages();
        if (closeAll) leaving->Close();
        OnCloseLastPage(leavingId);
        onClosePage.Invoke(leavingId);
        OnShowPrevPage(leaving->PrevPageId(), closeAll);
        if (currentPage_ && currentPage_->IsUsePrevPageFromSave() && lastSavePage_) {
            // Only the pointer moves, nothing is shown or closed: the next CloseLast steps back
            // from the saved page, which serves once.
            currentPage_ = lastSavePage_;
            lastSavePage_ = nullptr;
        }
        return;
    }
    if (root_) {
        // The root closes the topmost screen of its stack; true lets it show again the one hidden
        // beneath.
        root_->CloseLast(true);
    } else {
        log::Error("Screen {} has no screen root to close it", screenIdentificator.ToString());
    }
}

}  // namespace tt
