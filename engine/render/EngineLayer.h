#pragma once
// The drawing, asset, input and audio services of a running Engine, wired into its frame:
//   each SDL event      -> InputSystem::HandleEvent
//   each frame, on World::onBeforeUpdate (before the main-thread jobs) -> InputSystem::BeginFrame,
//                          AssetDatabase::Pump, AudioMixer::Update, screen size for cameras and touches
//   each drawn frame    -> RenderSystem::RenderFrame
// The program makes one after Engine::Open and binds its services in the container.
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Event.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"

namespace tt {

class Engine;

class EngineLayer {
public:
    explicit EngineLayer(Engine& engine);
    ~EngineLayer();
    EngineLayer(const EngineLayer&) = delete;
    EngineLayer& operator=(const EngineLayer&) = delete;

    RenderSystem& Render() { return render_; }
    AssetDatabase& Assets() { return assets_; }
    InputSystem& Input() { return input_; }
    AudioMixer& Mixer() { return mixer_; }

private:
    void Tick();

    Engine& engine_;
    RenderSystem render_;
    AssetDatabase assets_;
    InputSystem input_;
    AudioMixer mixer_;
    int eventHook_ = -1;
    int drawHook_ = -1;
    ScopedConnection frameHook_;
};

}  // namespace tt
