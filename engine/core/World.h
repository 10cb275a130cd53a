#pragma once
// The steps of a frame over every object of every loaded scene. RunFrame does one whole frame
// after the host has read its events:
//   Time::Advance -> onBeforeUpdate -> MainThreadDispatcher -> Update -> onAfterUpdate -> routines
//   -> LateUpdate -> draw -> EndFrame.
#include <functional>
#include <vector>

#include "engine/core/Event.h"

namespace tt {

class Component;
class GameObject;

class World {
public:
    // One frame. The draw step (drawing, screenshots, presenting) is the host's; tests leave it out.
    static void RunFrame(double realElapsedMs, const std::function<void()>& draw = {});

    // Work that runs every frame outside any component, in the order subscribed; only RunFrame raises
    // them. An exception from a handler is logged and the frame goes on (the later handlers of that
    // step wait for the next frame).
    // Right after Time::Advance, before the main-thread jobs: the engine's services (input frame,
    // asset pump, audio).
    static Event<> onBeforeUpdate;
    // After every component's Update, before the routines and LateUpdate: the tween manager, so that
    // routines waiting on a tween and the drawing see this frame's values.
    static Event<> onAfterUpdate;

    // Starts the components waiting for Start, then calls Update on every enabled component of an
    // active object, depth first in scene order. Components added meanwhile start next frame.
    static void Update();
    static void LateUpdate();
    // Carries out the destroys and scene unloads of this frame (and those they cause).
    static void EndFrame();

    // Objects and components waiting to be destroyed; for tests.
    static std::size_t PendingDestroyCount();

private:
    friend class Component;
    friend class GameObject;
    friend class SceneManager;

    // Brings Awake, OnEnable and OnDisable of every component under the object in line with its
    // active and enabled state; stops the routines of inactive ones.
    static void Refresh(GameObject& object);
    static void Refresh(Component& component);
    static void QueueDestroy(GameObject& object);
    static void QueueDestroy(Component& component);
    // Called by the component's destructor.
    static void Forget(Component& component);
    static void DestroyNow(GameObject& object);
    // Calls a lifecycle method, logging (not passing on) an exception from it.
    static void Call(Component& component, void (Component::*method)(), const char* what);
    static std::vector<Component*> Collect();
};

}  // namespace tt
