#pragma once
// Shared by the home screen and the side screen of its current tab: the home screen raises
// onClose to send the side screen away. IsMax: the side screen opens or closes with the Max pages
// (a switch straight from one side tab to the other); IsDecrementLeaderBoard: the league tab
// opens to show a loss of stars.
#include "engine/core/Event.h"
#include "gamecore/screensystem/IScreenParam.h"

namespace tt {

class ControlMainScreens : public IScreenParam {
public:
    Event<> onClose;
    bool IsDecrementLeaderBoard = false;
    bool IsMax = false;

    void CloseCurrent() { onClose.Invoke(); }
};

}  // namespace tt
