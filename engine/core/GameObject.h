#pragma once
// An object of a scene: a name, an active flag, a parent and children, a Transform and components.
// Objects are owned by their parent (or, at the root, by their scene); create them with
// GameObject::Create or Scene::CreateObject and end them with GameObject::Destroy, which takes
// effect at the end of the frame. Until then the object stays in place but gets no more Update,
// LateUpdate or routine steps.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Container.h"
#include "engine/core/Transform.h"

namespace tt {

class Scene;

class GameObject {
public:
    // A new active object: the last child of parent, or a root of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Destroys the object, its children and their components at the end of the frame (OnDisable,
    // then OnDestroy). A null object or a second call is ignored.
    static void Destroy(GameObject* object);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // "root/child/grandchild", for messages.
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and every parent active.
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsBeingDestroyed() const { return destroyQueued_; }

    // The object's layer (0..31): the interface's raycasting can be limited to layers (tutorials).
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

    Scene& GetScene() const { return *scene_; }
    GameObject* Parent() const { return parent_; }
    // Moves the object under another parent (null: to the root of its scene), as the last child.
    // keepWorldPosition keeps its place on screen; otherwise its local values stay. Moving an object
    // under itself or a descendant throws std::invalid_argument.
    void SetParent(GameObject* parent, bool keepWorldPosition = false);
    std::size_t ChildCount() const { return children_.size(); }
    GameObject* Child(std::size_t index) const { return children_.at(index).get(); }
    // Position among the siblings; later siblings draw on top in the interface.
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }
    // A descendant by a path of names relative to this object ("a/b"); inactive ones included.
    GameObject* Find(std::string_view path) const;

    Transform& GetTransform() const { return *transform_; }
    // Swaps the Transform for a subclass (the interface's RectTransform), keeping position, depth,
    // rotation and scale. Call it before anything keeps a reference to the old one.
    template <typename T>
    T& UseTransform() {
        static_assert(std::is_base_of_v<Transform, T>);
        if (T* existing = dynamic_cast<T*>(transform_.get())) return *existing;
        auto next = std::make_unique<T>(*this);
        next->CopyFrom(*transform_);
        T& result = *next;
        transform_ = std::move(next);
        transform_->MarkDirty();
        return result;
    }

    // Adds a component: Awake and OnEnable run at once when the object is active; Start runs in
    // the next frame before the component's first Update.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        if constexpr (HasConstruct<T>) component->injector_ = &Container::InjectComponent<T>;
        Attach(std::move(component));
        return result;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (T* found = dynamic_cast<T*>(c.get())) return found;
        }
        return nullptr;
    }
    // This object first, then its descendants depth first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Visit(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        Visit(includeInactive, [&](const GameObject& o) {
            for (const auto& c : o.components_) {
                if (T* t = dynamic_cast<T*>(c.get())) found.push_back(t);
            }
            return true;
        });
        return found;
    }
    // This object first, then its parents.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class World;
    friend class SceneManager;

    GameObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> component);
    void SetSceneRecursive(Scene& scene);
    std::vector<std::unique_ptr<GameObject>>& Siblings() const;

    // Calls visit on this object and its descendants, depth first, until it returns false.
    template <typename F>
    bool Visit(bool includeInactive, F&& visit) const {
        if (!includeInactive && !ActiveInHierarchy()) return true;
        return VisitFrom(includeInactive, visit);
    }
    template <typename F>
    bool VisitFrom(bool includeInactive, F& visit) const {
        if (!visit(*this)) return false;
        for (const auto& child : children_) {
            if (!includeInactive && !child->activeSelf_) continue;
            if (!child->VisitFrom(includeInactive, visit)) return false;
        }
        return true;
    }

    std::string name_;
    Scene* scene_;
    GameObject* parent_ = nullptr;
    bool activeSelf_ = true;
    int layer_ = 0;
    bool destroyQueued_ = false;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace tt
