/*
 * Builds and edits the tree of scene objects. An object is held by a unique_ptr in its parent's
 * children_ or, without a parent, in its scene's roots_, and Siblings picks the list that applies,
 * so moving and reordering work the same for both. Changes to the active flag, the parent or the
 * components end in World::Refresh, called only once the tree is in its new state. Destroying is
 * just a request queued with World.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace tt {

GameObject::GameObject(std::string name, Scene& scene)
    : name_(std::move(name)), scene_(&scene), transform_(std::make_unique<Transform>(*this)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    if (!parent) return SceneManager::ActiveScene().CreateObject(std::move(name));
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), *parent->scene_));
    object->parent_ = parent;
    // A child made under an object already queued for destruction counts as queued too, since it
    // will go with its parent.
    object->destroyQueued_ = parent->destroyQueued_;
    parent->children_.push_back(std::move(object));
    return parent->children_.back().get();
}

void GameObject::Destroy(GameObject* object) {
    if (object) World::QueueDestroy(*object);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    World::Refresh(*this);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
    return parent_ ? parent_->children_ : scene_->roots_;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so it also catches parent == this. It runs before
    // anything is changed, so a throw leaves the tree as it was.
    for (const GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            throw std::invalid_argument("cannot move \"" + Path() + "\" under its own descendant \"" +
                                        parent->Path() + "\"");
        }
    }
    // Read before the move: once parent_ changes, the transform would be worked out against the
    // new parent.
    const Affine2 world = transform_->WorldMatrix();
    const float worldZ = transform_->WorldZ();

    // Siblings depends on parent_, so the old list must be fetched before parent_ is overwritten.
    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& o) { return o.get() == this; });
    // Ownership is taken out of the slot first; erasing a slot that still owned the object would
    // delete it in the middle of its own method.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    if (parent) {
        if (scene_ != parent->scene_) SetSceneRecursive(*parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }

    if (keepWorldPosition) {
        const Transform* parentTransform = transform_->Parent();
        // Undoes the new parent's matrix. With plain shifts, a world position of (15, 0) under a
        // parent at (10, 0) gives the local position (5, 0). Depth is simply subtracted below: 5
        // under a parent at 2 gives 3.
        const Affine2 local = parentTransform ? parentTransform->WorldMatrix().Inverse() * world : world;
        transform_->position_ = local.Translation();
        transform_->rotation_ = local.RotationDegrees();
        transform_->scale_ = local.ScaleFactors();
        transform_->z_ = worldZ - (parentTransform ? parentTransform->WorldZ() : 0.f);
    }
    transform_->MarkDirty();
    transform_->OnParentChanged();
    World::Refresh(*this);
}

void GameObject::SetSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

std::size_t GameObject::SiblingIndex() const {
    const auto& siblings = Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

// Rotating shifts only the objects between the two places and keeps their order. In A B C D,
// moving B to 3 gives A C D B, and moving D to 1 gives A D B C. An index past the end is clamped
// to the last place, which SetAsLastSibling relies on.
void GameObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = Siblings();
    const std::size_t from = SiblingIndex();
    const std::size_t to = std::min(index, siblings.size() - 1);
    const auto at = [&siblings](std::size_t i) { return siblings.begin() + static_cast<std::ptrdiff_t>(i); };
    if (from < to) {
        std::rotate(at(from), at(from + 1), at(to + 1));
    } else if (to < from) {
        std::rotate(at(to), at(from), at(from + 1));
    }
}

// Goes down one name per step and takes the first child with that name, without coming back to try
// a later namesake. Empty parts are skipped, so "a//b" equals "a/b"; a path with no names at all
// gives null, not this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == name) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    // A component added to an object on its way out goes with it, without waking up.
    component->destroyQueued_ = destroyQueued_;
    // The reference is taken before the move, which leaves the pointer null.
    Component& added = *component;
    components_.push_back(std::move(component));
    World::Refresh(added);
}

}  // namespace tt
