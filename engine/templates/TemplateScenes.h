#pragma once
// Scenes made from templates: registering one gives the scene manager a builder that loads the
// template from the asset database and instantiates it (through the container) as the scene's root.
#include <string>

namespace tt {

class AssetDatabase;
class Container;

class TemplateScenes {
public:
    // Returns the scene's build index. `db` and `container` must outlive the registration.
    static int Register(const std::string& sceneName, const std::string& templatePath, AssetDatabase& db,
                        Container* container);
};

}  // namespace tt
