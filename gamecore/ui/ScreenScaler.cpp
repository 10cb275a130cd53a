/*
 * Turns the screen's width / height into three flags and makes the canvas scalers match height on
 * wide screens. Awake claims the shared instance and does the first classification; UpdateScalers
 * adds to the flags already set, while Update replaces them once the screen size differs from the
 * recorded one. The size and aspect getters read the canvas at each call and do not depend on the
 * flags.
 */
#include "gamecore/ui/ScreenScaler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace tt {

namespace {
ScreenScaler* instance = nullptr;
}

void ScreenScaler::Describe(FieldTable<ScreenScaler>& t) {
    t.Field("defSizeScreen", &ScreenScaler::defSizeScreen);
    t.Field("isUseTestSafeArea", &ScreenScaler::isUseTestSafeArea);
    t.Field("isUseCanvasAsScreen", &ScreenScaler::isUseCanvasAsScreen);
    t.Field("canvas", &ScreenScaler::canvas);
    t.Field("blurCamera", &ScreenScaler::blurCamera);
    t.Field("mainCamera", &ScreenScaler::mainCamera);
    t.Field("scalers", &ScreenScaler::scalers);
}

ScreenScaler* ScreenScaler::Get() {
    return instance;
}

ScreenScaler::~ScreenScaler() {
    if (instance == this) instance = nullptr;
}

// The bounds are strict: 0.5625 (720 x 1280) gets no flag, 0.6 is iPad and small iPad, 0.75 is
// iPad only, and 0.46 is long.
ScreenScaler::Classes ScreenScaler::Classify(float aspect) {
    Classes classes;
    if (aspect > IpadThreshold) {
        classes.isIpad = true;
        classes.isSmallIpad = aspect < SmallIpadThreshold;
    } else if (aspect < LongThreshold) {
        classes.isLong = true;
    }
    return classes;
}

void ScreenScaler::Awake() {
    // A duplicate leaves before it changes any shared state, and the check in OnDestroy keeps its
    // removal from clearing the first one's pointer.
    if (instance && instance != this) {
        GameObject::Destroy(&GetGameObject());
        return;
    }
    instance = this;
    aspectDefault_ = defSizeScreen.y > 0 ? defSizeScreen.x / defSizeScreen.y : 1.0f;
    SetCanvas(canvas);
    UpdateScalers({});
}

void ScreenScaler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ScreenScaler::SetCanvas(Canvas* value) {
    canvas = value;
}

float ScreenScaler::ScreenAspect() const {
    Vec2 size = Canvas::ScreenSize();
    if (isUseCanvasAsScreen && canvas) size = SizeCanvas();
    return size.y > 0 ? size.x / size.y : 0.0f;
}

void ScreenScaler::MatchScalers() {
    std::erase(scalers, nullptr);
    for (CanvasScaler* scaler : scalers) {
        // try_emplace stores the setting only on the first visit. On later visits the scaler may
        // already hold 1.0, and storing that would lose the value to go back to.
        const auto own = ownMatch_.try_emplace(scaler, scaler->matchWidthOrHeight).first->second;
        scaler->matchWidthOrHeight = isIpad_ ? 1.0f : own;
    }
}

void ScreenScaler::UpdateScalers(const std::vector<CanvasScaler*>& addScalers) {
    scalers.insert(scalers.end(), addScalers.begin(), addScalers.end());
    // Recorded so that Update does not classify the same size again and replace the accumulated
    // flags.
    classifiedScreen_ = Canvas::ScreenSize();
    const float aspect = ScreenAspect();
    log::Info("aspectScreen = {}", aspect);
    const Classes classes = Classify(aspect);
    isIpad_ = isIpad_ || classes.isIpad;
    isSmallIpad_ = isSmallIpad_ || classes.isSmallIpad;
    isLong_ = isLong_ || classes.isLong;
    if (classes.isIpad) MatchScalers();
}

// The window changed shape: the classes are the new screen's, not added to the old ones.
void ScreenScaler::Update() {
    if (Canvas::ScreenSize() == classifiedScreen_) return;
    classifiedScreen_ = Canvas::ScreenSize();
    const float aspect = ScreenAspect();
    log::Info("aspectScreen = {}", aspect);
    const Classes classes = Classify(aspect);
    isIpad_ = classes.isIpad;
    isSmallIpad_ = classes.isSmallIpad;
    isLong_ = classes.isLong;
    // Runs whatever the class, because scalers set to 1.0 on a wide screen must get their own
    // value back on a narrower one.
    MatchScalers();
}

// The screen in canvas units: what the canvas takes at its next update, even before the first.
Vec2 ScreenScaler::SizeCanvas() const {
    const float scale = CanvasAspect();
    return scale > 0 ? Canvas::ScreenSize() / scale : Canvas::ScreenSize();
}

float ScreenScaler::CanvasAspect() const {
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

float ScreenScaler::CurrAspect() const {
    const Vec2 size = SizeCanvas();
    return size.y > 0 ? size.x / size.y : aspectDefault_;
}

// A 960 x 1280 canvas against the 720 x 1280 design gives 0.75 / 0.5625, about 1.33.
float ScreenScaler::ScaleFactor() const {
    return aspectDefault_ > 0 ? CurrAspect() / aspectDefault_ : 1.0f;
}

}  // namespace tt
