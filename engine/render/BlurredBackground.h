#pragma once
// Shows a blurred copy of everything drawn before it in the frame (sorting layer and order decide
// what is "before"): the background of popups. It captures once when enabled (`live` captures every
// frame) and draws the result into `screenRect`, fractions of the screen [x, y, w, h] with y down.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/BlurCapture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"

namespace tt {

template <typename T>
class FieldTable;

class BlurredBackground : public Component, public IDrawSource {
public:
    static void Describe(FieldTable<BlurredBackground>& table);

    void CollectDraws(RenderSystem& system, DrawList& list) override;
    // Takes a new capture in the next drawn frame.
    void Recapture() { pending_ = true; }
    const BlurCapture& Capture() const { return capture_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetDownscale(int downscale);
    void SetRadius(int radius);

    BlurCapture capture_;
    SortingLayerId layer_{SortingLayers::kUI};
    int order_ = 0;
    Color tint_{};
    std::vector<float> screenRect_{0, 0, 1, 1};
    bool live_ = false;
    bool pending_ = true;
};

}  // namespace tt
