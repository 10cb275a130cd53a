/*
 * Takes components through their lifecycle and frees what was destroyed, frame by frame. Refresh
 * compares the active and enabled state with flags kept on each component and calls Awake,
 * OnEnable or OnDisable for the difference. A component that goes live before its first Start is
 * also queued, and the next Update starts it ahead of the updates. Destroying has two halves:
 * QueueDestroy only marks and lists, and EndFrame, after the draw, runs the last callbacks and
 * frees the memory.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace tt {
namespace {

// Work that waits for a later step of the frame. The pointers own nothing, so Forget has to take
// out a component that dies while listed.
struct State {
    std::vector<Component*> pendingStart;
    std::vector<GameObject*> destroyObjects;
    std::vector<Component*> destroyComponents;
};

State& Get() {
    static State state;
    return state;
}

void Raise(const Event<>& hook, const char* what) {
    try {
        hook.Invoke();
    } catch (const std::exception& e) {
        log::Error("{} hook failed: {}", what, e.what());
    }
}

}  // namespace

Event<> World::onBeforeUpdate;
Event<> World::onAfterUpdate;

void World::RunFrame(double realElapsedMs, const std::function<void()>& draw) {
    Time::Advance(realElapsedMs);
    Raise(onBeforeUpdate, "A before-update");
    MainThreadDispatcher::RunPending();
    Update();
    Raise(onAfterUpdate, "An after-update");
    RoutineScheduler::Tick();
    LateUpdate();
    if (draw) draw();
    // Comes last, so what was queued for destroying earlier in the frame still exists while the
    // other steps and the draw run.
    EndFrame();
}

void World::Call(Component& component, void (Component::*method)(), const char* what) {
    try {
        (component.*method)();
    } catch (const std::exception& e) {
        log::Error("{} of a component on \"{}\" failed: {}", what, component.GetGameObject().Path(),
                   e.what());
    }
}

void World::Refresh(Component& c) {
    const bool active = c.gameObject_->ActiveInHierarchy();
    if (active && !c.awoken_ && !c.destroyQueued_) {
        // Set before the call, so that a Refresh reached from inside Awake does not run Awake
        // again. The live_ flag below is changed before its callbacks for the same reason.
        c.awoken_ = true;
        Call(c, &Component::Awake, "Awake");
    }
    // Awake may have changed the state, so look again.
    const bool live = c.enabled_ && !c.destroyQueued_ && c.gameObject_->ActiveInHierarchy();
    if (live && !c.live_) {
        c.live_ = true;
        // Keeps one entry per component: enabled, disabled and enabled again before the next
        // Update, it is queued once and started once.
        if (!c.started_ && !c.pendingStart_) {
            c.pendingStart_ = true;
            Get().pendingStart.push_back(&c);
        }
        Call(c, &Component::OnEnable, "OnEnable");
    } else if (!live && c.live_) {
        c.live_ = false;
        Call(c, &Component::OnDisable, "OnDisable");
    }
    // Tests the object, not the component: disabling only the component leaves its routines
    // running here.
    if (!c.gameObject_->ActiveInHierarchy()) c.StopAllRoutines();
}

void World::Refresh(GameObject& object) {
    // Indexes, not iterators: callbacks may add components and children.
    for (std::size_t i = 0; i < object.components_.size(); ++i) Refresh(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size(); ++i) Refresh(*object.children_[i]);
}

// Takes a snapshot, a parent's components before its children's, so callbacks may change the tree
// while the caller walks the result.
std::vector<Component*> World::Collect() {
    std::vector<Component*> result;
    auto visit = [&](auto& self, GameObject& o) -> void {
        // Leaves out the whole subtree, since nothing below an inactive object is active.
        if (!o.activeSelf_ || o.destroyQueued_) return;
        for (const auto& c : o.components_) {
            if (c->live_ && c->started_ && !c->destroyQueued_) result.push_back(c.get());
        }
        for (const auto& child : o.children_) self(self, *child);
    };
    for (const auto& scene : SceneManager::Scenes()) {
        if (scene->unloading_) continue;
        for (const auto& root : scene->roots_) visit(visit, *root);
    }
    return result;
}

void World::Update() {
    // The batch is moved out because Start may enable further components. Those land in the
    // emptied list, and Collect passes over them until they have started.
    std::vector<Component*> starting = std::move(Get().pendingStart);
    Get().pendingStart.clear();
    for (Component* c : starting) {
        c->pendingStart_ = false;
        if (c->started_ || !c->live_) continue;  // queued again when it is enabled next time
        c->started_ = true;
        Call(*c, &Component::Start, "Start");
    }
    for (Component* c : Collect()) {
        // Checked again because an earlier Update in this same pass may have disabled or destroyed
        // this one.
        if (c->live_ && !c->destroyQueued_) Call(*c, &Component::Update, "Update");
    }
}

void World::LateUpdate() {
    for (Component* c : Collect()) {
        if (c->live_ && !c->destroyQueued_) Call(*c, &Component::LateUpdate, "LateUpdate");
    }
}

void World::QueueDestroy(GameObject& object) {
    if (object.destroyQueued_) return;
    auto mark = [](auto& self, GameObject& o) -> void {
        o.destroyQueued_ = true;
        for (const auto& c : o.components_) c->destroyQueued_ = true;
        for (const auto& child : o.children_) self(self, *child);
    };
    mark(mark, object);
    // Only the top of the marked subtree is listed. A child queued before its parent has its own
    // entry too, which EndFrame drops when it picks the tops.
    Get().destroyObjects.push_back(&object);
}

void World::QueueDestroy(Component& component) {
    if (component.destroyQueued_) return;
    component.destroyQueued_ = true;
    Get().destroyComponents.push_back(&component);
}

void World::Forget(Component& component) {
    std::erase(Get().pendingStart, &component);
    std::erase(Get().destroyComponents, &component);
}

// Two passes over the subtree: every OnDisable comes before the first OnDestroy, so no component
// is destroyed while another is still live. The object must be in its Siblings list.
void World::DestroyNow(GameObject& object) {
    auto each = [](auto& self, GameObject& o, auto& action) -> void {
        for (std::size_t i = 0; i < o.components_.size(); ++i) action(*o.components_[i]);
        for (std::size_t i = 0; i < o.children_.size(); ++i) self(self, *o.children_[i], action);
    };
    auto disable = [](Component& c) {
        if (!c.live_) return;
        c.live_ = false;
        Call(c, &Component::OnDisable, "OnDisable");
    };
    auto destroy = [](Component& c) {
        // A component that never woke gets no OnDestroy, but its connections are released all the
        // same.
        if (c.awoken_) {
            c.awoken_ = false;
            Call(c, &Component::OnDestroy, "OnDestroy");
        }
        c.connections_.Release();
    };
    each(each, object, disable);
    each(each, object, destroy);

    auto& siblings = object.Siblings();
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& o) { return o.get() == &object; });
    // Taken out of the list before it is freed, so destructors find the siblings without an empty
    // slot.
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    owned.reset();
}

void World::EndFrame() {
    State& s = Get();
    for (;;) {
        // Callbacks may queue more destroys, so this repeats until both lists stay empty.
        while (!s.destroyObjects.empty() || !s.destroyComponents.empty()) {
            const std::vector<Component*> components = std::move(s.destroyComponents);
            s.destroyComponents.clear();
            for (Component* c : components) {
                GameObject& owner = *c->gameObject_;
                if (owner.destroyQueued_) continue;  // it goes with its object
                if (c->live_) {
                    c->live_ = false;
                    Call(*c, &Component::OnDisable, "OnDisable");
                }
                if (c->awoken_) {
                    c->awoken_ = false;
                    Call(*c, &Component::OnDestroy, "OnDestroy");
                }
                c->connections_.Release();
                // Frees the component, whose entry in the owner's list holds it; c must not be
                // used after this.
                std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
            }

            const std::vector<GameObject*> objects = std::move(s.destroyObjects);
            s.destroyObjects.clear();
            // An object whose parent is marked goes with that parent; pick the tops first, while every
            // pointer is still good.
            std::vector<GameObject*> tops;
            for (GameObject* o : objects) {
                if (!o->parent_ || !o->parent_->destroyQueued_) tops.push_back(o);
            }
            for (GameObject* o : tops) DestroyNow(*o);
        }
        // Objects made in an unloading scene after its unload go too.
        bool more = false;
        for (const auto& scene : SceneManager::Scenes()) {
            if (!scene->unloading_) continue;
            for (const auto& root : scene->roots_) {
                if (!root->destroyQueued_) {
                    QueueDestroy(*root);
                    more = true;
                }
            }
        }
        // Roots queued just above need another round; without any, both lists are empty and the
        // unloading scenes can be removed.
        if (!more) break;
    }
    SceneManager::RemoveUnloaded();
}

// Counts entries, not everything that will go: an object with three children counts as 1.
std::size_t World::PendingDestroyCount() {
    return Get().destroyObjects.size() + Get().destroyComponents.size();
}

}  // namespace tt
