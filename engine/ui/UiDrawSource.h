#pragma once
// Hands the frame's interface to the renderer: every root canvas by sorting order, each graphic in
// its canvas's order, as triangles in screen pixels with the alpha of its groups and the clipping of
// its masks.
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiMesh.h"

#include <vector>

namespace tt {

class Canvas;

class UiDrawSource final : public IDrawSource {
public:
    static UiDrawSource& Instance();
    // Registers with the render system of the process, if there is one (again is harmless).
    static void Attach();

    void CollectDraws(RenderSystem& system, DrawList& list) override;
    // One canvas into a list (the preview and tests draw without a render system).
    void DrawCanvas(Canvas& canvas, DrawList& list, SDL_Renderer* renderer, float screenHeight);

private:
    UiMesh mesh_;
    float nextDepth_ = 0.0f;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace tt
