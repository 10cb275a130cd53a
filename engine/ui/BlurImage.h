#pragma once
// Shows, blurred, what was drawn behind it: the frosted background of popups. It captures once when
// it is enabled (or every frame when `live`), then shows the part of the capture under its own
// rectangle, so it looks like a pane of frosted glass over the screen.
#include "engine/render/BlurCapture.h"
#include "engine/ui/Graphic.h"

namespace tt {

class BlurImage : public Graphic {
public:
    bool live = false;

    void SetDownscale(int downscale);
    void SetRadius(int radius);
    void SetPasses(int passes);
    // Takes a new capture in the next drawn frame.
    void Recapture() { pending_ = true; }
    const BlurCapture& Capture() const { return capture_; }

    void BuildMesh(UiMesh& mesh) override;
    const Texture* MainTexture() const override { return result_; }
    void SubmitBefore(DrawList& list, const DrawOrder& order, SDL_Renderer* renderer, Vec2 screen) override;

protected:
    void OnEnable() override;

private:
    BlurCapture capture_;
    const Texture* result_ = nullptr;
    bool pending_ = true;
    Vec2 screen_{1, 1};
};

}  // namespace tt
