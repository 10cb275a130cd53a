/*
 * Fades a popup in over a blurred or plain background, and out again before it closes. InitScreen
 * prepares the capture and starts AnimateShow, and blurTween_ holds the running background fade so
 * that a close can stop it. With no image to fade, a delay of the same length stands in, so the
 * completion step still comes. InitParam has to run first, because IsBlurOn reads blurParam_.
 */
#include "gamecore/screensystem/BlurBackScreen.h"

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/BlurImage.h"
#include "engine/ui/CanvasGroup.h"

namespace tt {

void BlurBackScreen::Describe(FieldTable<BlurBackScreen>& t) {
    t.Field("blurImage", &BlurBackScreen::blurImage);
    t.Field("fallBackBlurImage", &BlurBackScreen::fallBackBlurImage);
    t.Field("defaultImage", &BlurBackScreen::defaultImage);
    t.Field("hideBeforeBlurCapture", &BlurBackScreen::hideBeforeBlurCapture);
    t.Field("isFastClose", &BlurBackScreen::isFastClose);
    t.Field("animateGraphics", &BlurBackScreen::animateGraphics);
    t.Field("animatedCanvasGroups", &BlurBackScreen::animatedCanvasGroups);
    t.Field("timeAnimateBlur", &BlurBackScreen::timeAnimateBlur);
}

void BlurBackScreen::InitParam(const std::shared_ptr<IScreenParam>& param) {
    // A parameter of another type gives null here, which counts as blur on with a new capture.
    blurParam_ = std::dynamic_pointer_cast<BlurParam>(param);
}

void BlurBackScreen::InitScreen() {
    if (blurImage) {
        blurImage->SetAlpha(0);
        blurImage->GetGameObject().SetActive(IsBlurOn());
    }
    const bool capture = IsBlurOn() && !(blurParam_ && blurParam_->IsLockSetFrame());
    if (capture && blurImage) {
        // The capture is what is drawn behind the blur image in the next drawn frame; the popup's
        // own content stays out of it.
        if (hideBeforeBlurCapture) hideBeforeBlurCapture->SetActive(false);
        blurImage->Recapture();
        // The content comes back a frame later; restoring it at once would put it into the
        // capture.
        RunNextFrame(this, [this] {
            if (defaultImage) defaultImage->SetActive(false);
            if (hideBeforeBlurCapture) hideBeforeBlurCapture->SetActive(true);
        });
    }
    AnimateShow();
}

void BlurBackScreen::FadeExtras(float to) {
    for (Graphic* graphic : animateGraphics) {
        if (graphic) Tweens::Fade(*graphic, to, timeAnimateBlur);
    }
    for (CanvasGroup* group : animatedCanvasGroups) {
        if (group) Tweens::Fade(*group, to, timeAnimateBlur);
    }
}

void BlurBackScreen::AnimateShow() {
    if (IsBlurOn() && blurImage) {
        blurTween_ = Tweens::Fade(*blurImage, 1, timeAnimateBlur).OnComplete([this] { CompleteAnimate(); });
    } else if (fallBackBlurImage) {
        fallBackBlurImage->GetGameObject().SetActive(true);
        // The template's alpha is the target, so it is read before being zeroed: an image set to
        // 0.6 fades from 0 to 0.6, not to 1.
        const float configured = fallBackBlurImage->Alpha();
        fallBackBlurImage->SetAlpha(0);
        blurTween_ = Tweens::Fade(*fallBackBlurImage, configured, timeAnimateBlur).OnComplete([this] {
            CompleteAnimate();
        });
    } else {
        RunAfter(this, timeAnimateBlur, [this] { CompleteAnimate(); });
    }
    FadeExtras(1);
}

void BlurBackScreen::AnimateCloseWithCallback(std::function<void()> callback) {
    if (isFastClose) {
        // The callback waits for the screen to have closed, as on the animated path.
        if (callback) Connections().Add(onClose.Subscribe([callback](const std::any&) { callback(); }));
        CloseLast();
        return;
    }
    // Stops an opening fade that is still running, which would pull the alpha against this one.
    blurTween_.Kill();
    // Makes the same choice as AnimateShow, so the image that faded in is the one that fades out.
    Graphic* fading = IsBlurOn() && blurImage ? static_cast<Graphic*>(blurImage) : fallBackBlurImage;
    const auto finish = [this, callback] {
        CloseLast();
        if (callback) callback();
    };
    if (fading) {
        blurTween_ = Tweens::Fade(*fading, 0, timeAnimateBlur).OnComplete(finish);
    } else {
        RunAfter(this, timeAnimateBlur, finish);
    }
    FadeExtras(0);
}

}  // namespace tt
