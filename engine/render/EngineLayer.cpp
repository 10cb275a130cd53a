/*
 * Hooks the services into the engine's events, drawn frames and updates. One Tick runs in the
 * constructor, so the sizes are set before the first update arrives.
 */
#include "engine/render/EngineLayer.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/host/Engine.h"
#include "engine/render/Camera.h"

namespace tt {

EngineLayer::EngineLayer(Engine& engine) : engine_(engine), render_(engine.Renderer()) {
    assets_.SetRenderer(engine.Renderer());
    eventHook_ = engine.AddEventHook([this](const SDL_Event& e) { input_.HandleEvent(e); });
    drawHook_ = engine.AddDrawHook([this](SDL_Renderer&) { render_.RenderFrame(); });
    Tick();
    frameHook_ = World::onBeforeUpdate.Subscribe([this] { Tick(); });
}

EngineLayer::~EngineLayer() {
    // The lambdas capture this, so both hooks go before the members they use are destroyed;
    // frameHook_, declared last, is destroyed first.
    engine_.RemoveEventHook(eventHook_);
    engine_.RemoveDrawHook(drawHook_);
}

void EngineLayer::Tick() {
    const PixelSize size = engine_.OutputSize();
    input_.SetScreenSize(size.width, size.height);
    Camera::SetScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});
    input_.BeginFrame();
    assets_.Pump();
    mixer_.Update(Time::UnscaledDeltaTime());
}

}  // namespace tt
