#pragma once
// A popup over a blurred copy of the screen behind it: the blur image captures the frame when the
// popup starts and fades in; without blur a plain fall-back image fades in instead. Closing fades
// it out and then runs the close action.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "gamecore/screensystem/BaseScreen.h"
#include "gamecore/screensystem/BlurParam.h"

namespace tt {

class BlurImage;
class CanvasGroup;
class Graphic;

class BlurBackScreen : public BaseScreen {
public:
    static void Describe(FieldTable<BlurBackScreen>& table);

    BlurImage* blurImage = nullptr;
    Graphic* fallBackBlurImage = nullptr;
    GameObject* defaultImage = nullptr;
    GameObject* hideBeforeBlurCapture = nullptr;
    bool isFastClose = false;
    std::vector<Graphic*> animateGraphics;
    std::vector<CanvasGroup*> animatedCanvasGroups;
    float timeAnimateBlur = 0.25f;

    void AnimateShow();
    void AnimateClose() { AnimateCloseWithCallback(nullptr); }
    // Fades out, then runs the close action and the callback. With isFastClose the close action
    // runs at once and the callback when the screen has closed.
    void AnimateCloseWithCallback(std::function<void()> callback);

    // After the show animation.
    virtual void CompleteAnimate() {}

    void InitScreen() override;
    void InitParam(const std::shared_ptr<IScreenParam>& param) override;

protected:
    bool IsBlurOn() const { return !blurParam_ || !blurParam_->IsDisableBlur; }
    void FadeExtras(float to);

    std::shared_ptr<BlurParam> blurParam_;
    Tween blurTween_;
};

}  // namespace tt
