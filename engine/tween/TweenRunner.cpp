#include "engine/tween/TweenRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace tt {
namespace {
TweenRunner* gRunner = nullptr;
}

bool TweenRunner::Exists() {
    return gRunner != nullptr && !gRunner->IsBeingDestroyed();
}

void TweenRunner::Ensure() {
    if (Exists()) return;
    GameObject* object = GameObject::Create("TweenRunner");
    gRunner = &object->AddComponent<TweenRunner>();
}

void TweenRunner::Update() {
    // Only the current runner: once a frame, however many runners the scenes hold.
    if (gRunner != this) return;
    TweenManager::Get().Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

TweenRunner::~TweenRunner() {
    if (gRunner != this) return;
    gRunner = nullptr;
    // Its scene was unloaded: tweens of the other scenes go on from the next frame.
    if (TweenManager::Get().Count() > 0)
        MainThreadDispatcher::Post([] {
            if (TweenManager::Get().Count() > 0) Ensure();
        });
}

}  // namespace tt
