#pragma once
// A page of a screen: scene objects shown together and the small animations (page actions)
// played when it shows. The longest action group sets the page's duration; the objects listed in
// disableObjectAfterAnimations are switched off when it has passed.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "gamecore/data/EnumID.h"
#include "gamecore/screensystem/pages/actions/PageActions.h"

namespace tt {

template <typename T>
class FieldTable;
class GameObject;
class PageControl;

class ScreenPage : public Component {
public:
    static void Describe(FieldTable<ScreenPage>& table);

    EnumID id;
    EnumID prevPageId;
    bool isCloseAllPages = true;
    bool isSaveLastPage = false;
    bool isUsePrevPageFromSave = false;
    std::vector<GameObject*> controlObject;
    std::vector<GameObject*> disableObjectAfterAnimations;
    std::vector<ChangeText> actionsChangeText;
    std::vector<ChangeSize> actionsChangeSize;
    std::vector<ChangeFade> actionsChangeFade;
    std::vector<ChangeScale> actionsChangeScale;
    std::vector<ChangeObjectActive> actionsObjectActive;
    std::vector<ChangeAnchoredPosition> actionsChangeAnchoredPosition;

    EnumID ID() const { return id; }
    EnumID PrevPageId() const { return prevPageId; }
    bool IsCloseAllPages() const { return isCloseAllPages; }
    bool IsSaveLastPage() const { return isSaveLastPage; }
    bool IsUsePrevPageFromSave() const { return isUsePrevPageFromSave; }

    void Show(std::shared_ptr<void> param = nullptr);
    void Close();
    // Plays the actions; returns the page's duration in seconds.
    float PlayActions();
    void InitPageControl(std::function<void()> onClosePage);

    // The component that runs the page's waits and owns its tweens: the screen, which stays active
    // while its pages come and go.
    void SetRunner(Component* runner) { runner_ = runner; }

private:
    PageControl* Control() const;

    Component* runner_ = nullptr;
    RoutineHandle disableWait_;
};

}  // namespace tt
