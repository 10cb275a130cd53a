#pragma once
// A reference to a GameObject that knows when the object is gone: it reads null from the moment the
// object is destroyed (or queued for destruction). Tweens and the pointer state of the event system
// hold these, so nothing touches an object after it was destroyed.
#include "engine/core/Component.h"

#include <functional>
#include <memory>

namespace tt {

class GameObject;

// Sits on a watched object; its destruction (with the object) clears the shared flag.
class LifetimeWatch final : public Component {
public:
    LifetimeWatch() : alive_(std::make_shared<bool>(true)) {}
    ~LifetimeWatch() override { *alive_ = false; }
    std::shared_ptr<const bool> Flag() const { return alive_; }

private:
    std::shared_ptr<bool> alive_;
};

class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(GameObject* object);

    GameObject* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ObjectRef& other) const { return Get() == other.Get(); }
    // Same object (null matches a dead or empty reference).
    bool Is(const GameObject* object) const { return Get() == object; }
    // A check for "still there" without holding the object (for tween links).
    std::function<bool()> AliveCheck() const;

private:
    GameObject* object_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace tt
