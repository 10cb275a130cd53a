#pragma once
// A loaded scene: a name, its build index and its root objects. SceneManager loads and unloads them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tt {

class GameObject;

class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }
    // Place in the list of registered scenes; -1 for the scene made when nothing was loaded.
    int BuildIndex() const { return buildIndex_; }
    // False from UnloadScene on (its objects go at the end of that frame).
    bool IsLoaded() const { return !unloading_; }

    // A new active root object.
    GameObject* CreateObject(std::string name);
    std::size_t RootCount() const { return roots_.size(); }
    GameObject* Root(std::size_t index) const { return roots_.at(index).get(); }
    // A path of names starting at a root ("Canvas/Home/Play"); inactive objects included.
    GameObject* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class World;

    Scene(std::string name, int buildIndex);

    std::string name_;
    int buildIndex_;
    bool unloading_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace tt
