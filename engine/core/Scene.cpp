/*
 * Creates root objects, which the scene owns, and finds objects by a slash-separated path.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace tt {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

// Defined here, where GameObject is complete, as deleting through unique_ptr requires.
Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string name) {
    roots_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), *this)));
    return roots_.back().get();
}

GameObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        // Roots may share a name, so a failed search below one goes on to the next.
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace tt
