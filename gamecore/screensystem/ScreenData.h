#pragma once
// One request for a screen: which one, with what parameter, and what to call when it closes.
#include <any>
#include <functional>
#include <memory>

#include "gamecore/data/EnumID.h"
#include "gamecore/screensystem/IScreenParam.h"

namespace tt {

// Called when the screen has closed, with what the screen hands back (usually nothing).
using ScreenCloseCallback = std::function<void(const std::any&)>;

struct ScreenData {
    std::shared_ptr<IScreenParam> Param;
    EnumID ScreenId;
    ScreenCloseCallback OnClose;
};

}  // namespace tt
