#pragma once
// The one way to open a screen, from anywhere: a component, an entity's callback, a tutorial step.
// Without a screen root in the loaded scenes the request is dropped.
#include <memory>

#include "gamecore/data/EnumID.h"
#include "gamecore/screensystem/ScreenData.h"

namespace tt {

class ScreenHelper {
public:
    static void ShowScreen(EnumID identificator, std::shared_ptr<IScreenParam> param = nullptr,
                           ScreenCloseCallback onClose = nullptr);
    template <typename E>
    requires std::is_enum_v<E>
    static void ShowScreen(E identificator, std::shared_ptr<IScreenParam> param = nullptr,
                           ScreenCloseCallback onClose = nullptr) {
        ShowScreen(EnumID::Parse(identificator), std::move(param), std::move(onClose));
    }
};

}  // namespace tt
