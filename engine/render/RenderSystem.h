#pragma once
// Draws a frame: every enabled camera (by depth) with the sprites it sees, plus whatever the
// registered draw sources submit (the interface, blurred backgrounds), all in one DrawList that is
// sorted once and executed with few state changes.
//
// The host calls RenderFrame() once per drawn frame. Prepare() (gather, transform, cull, sort) is
// the engine's own CPU work; Draw() is the SDL part.
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/DrawListRenderer.h"
#include "engine/render/SdlTypes.h"

namespace tt {

class Camera;
class RenderSystem;
class SpriteRenderer;

// Something that adds its own screen-space draws to the frame.
class IDrawSource {
public:
    virtual ~IDrawSource() = default;
    // Called during Prepare; RenderSystem::PassOf tells which pass a camera's content uses.
    virtual void CollectDraws(RenderSystem& system, DrawList& list) = 0;
};

class RenderSystem {
public:
    explicit RenderSystem(SDL_Renderer* renderer);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The render system of the process while it exists, else null.
    static RenderSystem* Current();

    SDL_Renderer* Renderer() const { return renderer_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    void AddSource(IDrawSource* source);
    void RemoveSource(IDrawSource* source);

    // Gathers and sorts the frame's draws.
    void Prepare();
    // Executes what Prepare gathered.
    RenderStats Draw();
    RenderStats RenderFrame() {
        Prepare();
        return Draw();
    }

    // Batched drawing (see DrawListRenderer.h); off only for comparisons.
    void SetBatching(bool on) { executor_.SetBatching(on); }

    // During Prepare: the pass of a camera's content, DrawOrder::kOverlayPass for none/unknown.
    int PassOf(const Camera* camera) const;
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    const DrawList& List() const { return list_; }
    const RenderStats& LastStats() const { return stats_; }

    // Adds one sprite renderer as seen by `camera` (culls it when off screen).
    void AddSprite(const SpriteRenderer& renderer, const Camera& camera, int pass);

private:
    SDL_Renderer* renderer_;
    DrawListRenderer executor_;
    int width_ = 0, height_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<RenderPass> passes_;
    std::vector<IDrawSource*> sources_;
    DrawList list_;
    RenderStats stats_;
};

}  // namespace tt
