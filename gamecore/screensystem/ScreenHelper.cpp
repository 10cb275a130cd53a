/*
 * Packs the arguments into one ScreenData for the newest live ScreenRoot; a dropped request never
 * calls onClose.
 */
#include "gamecore/screensystem/ScreenHelper.h"

#include "gamecore/screensystem/ScreenRoot.h"

namespace tt {

void ScreenHelper::ShowScreen(EnumID identificator, std::shared_ptr<IScreenParam> param,
                              ScreenCloseCallback onClose) {
    ScreenRoot* root = ScreenRoot::Current();
    if (!root) return;
    root->ShowScreen(ScreenData{std::move(param), identificator, std::move(onClose)});
}

}  // namespace tt
