#pragma once
// How a popup's blurred background behaves: reuse the last captured frame, or no blur at all.
#include "gamecore/screensystem/IScreenParam.h"

namespace tt {

class BlurParam : public IScreenParam {
public:
    explicit BlurParam(bool isLockSetFrame = false) : isLockSetFrame_(isLockSetFrame) {}
    bool IsLockSetFrame() const { return isLockSetFrame_; }
    bool IsDisableBlur = false;

private:
    bool isLockSetFrame_;
};

}  // namespace tt
