#pragma once
// Classifies the device's screen by its aspect (width / height, portrait): wide screens are
// tablets ("iPad": above 0.565, small tablets below 0.63 too), narrow ones are long phones (below
// 0.485). Tablets lay the interface out by height. ScaleFactor is how much wider the canvas is
// than the design resolution, for the interface and camera fits that depend on it.
// One per game scene, reachable through Get(); a second one removes itself.
// A desktop window can change shape while the game runs: then the screen is classified afresh and
// the canvas scalers match the height on a wide screen and go back to their own setting otherwise.
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tt {

template <typename T>
class FieldTable;
class Camera;
class Canvas;
class CanvasScaler;

class ScreenScaler : public Component {
public:
    static void Describe(FieldTable<ScreenScaler>& table);

    static constexpr float IpadThreshold = 0.565f;
    static constexpr float LongThreshold = 0.485f;
    static constexpr float SmallIpadThreshold = 0.63f;

    static ScreenScaler* Get();

    ~ScreenScaler() override;

    Vec2 defSizeScreen{720, 1280};
    Rect testSafeArea;
    bool isUseTestSafeArea = false;
    bool isUseCanvasAsScreen = false;
    Canvas* canvas = nullptr;
    Camera* blurCamera = nullptr;
    Camera* mainCamera = nullptr;
    std::vector<CanvasScaler*> scalers;

    void SetCanvas(Canvas* value);
    // Adds scalers and classifies the screen again (flags are only ever set).
    void UpdateScalers(const std::vector<CanvasScaler*>& addScalers);
    // The classification for an aspect, without touching any state.
    struct Classes {
        bool isIpad = false;
        bool isSmallIpad = false;
        bool isLong = false;
    };
    static Classes Classify(float aspect);

    Canvas* GetCanvas() const { return canvas; }
    Camera* MainCamera() const { return mainCamera; }
    Camera* BlurCamera() const { return blurCamera; }
    Rect TestSafeArea() const { return testSafeArea; }
    bool IsUseTestSafeArea() const { return isUseTestSafeArea; }
    bool IsIpad() const { return isIpad_; }
    bool IsSmallIpad() const { return isSmallIpad_; }
    bool IsLong() const { return isLong_; }
    float AspectDefault() const { return aspectDefault_; }

    // The canvas size in canvas units (the screen when there is no canvas).
    Vec2 SizeCanvas() const;
    // Screen pixels per canvas unit.
    float CanvasAspect() const;
    // Canvas width / height.
    float CurrAspect() const;
    // CurrAspect / the design aspect.
    float ScaleFactor() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    float ScreenAspect() const;
    void MatchScalers();

    Vec2 classifiedScreen_;
    std::unordered_map<const CanvasScaler*, float> ownMatch_;  // each scaler's template setting
    float aspectDefault_ = 720.0f / 1280.0f;
    bool isIpad_ = false;
    bool isSmallIpad_ = false;
    bool isLong_ = false;
};

}  // namespace tt
