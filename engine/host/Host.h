#pragma once
// The surface frames are drawn on: a window (WindowHost) or an off-screen one (HeadlessHost).
#include <memory>
#include <string>

#include "engine/host/HostOptions.h"
#include "engine/render/SdlTypes.h"

namespace tt {

class Host {
public:
    virtual ~Host() = default;
    virtual SDL_Renderer* Renderer() const = 0;
    // Null when drawing goes to a plain surface (the software fallback).
    virtual SDL_Window* Window() const = 0;
    // Whether every frame is drawn; when not, only the frames that are written as pictures.
    virtual bool DrawsEveryFrame() const = 0;
    virtual void Present() = 0;
    virtual int RefreshRate() const = 0;
    // For the log: "window, video x11, renderer opengl".
    virtual std::string Description() const = 0;
    bool IsHeadless() const { return headless_; }

protected:
    explicit Host(bool headless) : headless_(headless) {}

private:
    bool headless_;
};

// Both throw std::runtime_error with SDL's reason when nothing can be opened.
std::unique_ptr<Host> OpenWindowHost(const HostOptions& options);
std::unique_ptr<Host> OpenHeadlessHost(const HostOptions& options);

}  // namespace tt
