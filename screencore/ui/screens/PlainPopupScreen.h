#pragma once
// A popup with nothing of its own but an optional close button: the purchase-failed message and
// the wait while the store works.
#include "gamecore/screensystem/MenuScreen.h"

namespace tt {

template <typename T>
class FieldTable;
class Button;

class PlainPopupScreen : public MenuScreen {
public:
    static void Describe(FieldTable<PlainPopupScreen>& table);

    Button* closeButton = nullptr;

    void InitScreen() override;

private:
    bool isClosing_ = false;
};

}  // namespace tt
