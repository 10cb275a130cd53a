/*
 * Stores a builder with the scene manager; the template is loaded and instantiated when that
 * builder runs, not at registration.
 */
#include "engine/templates/TemplateScenes.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/templates/Template.h"

namespace tt {

int TemplateScenes::Register(const std::string& sceneName, const std::string& templatePath, AssetDatabase& db,
                             Container* container) {
    // The path is copied into the lambda, while `db` is held by reference.
    return SceneManager::Register(sceneName, [templatePath, &db, container](Scene& scene) {
        db.Load<Template>(templatePath)->Instantiate(container, scene);
    });
}

}  // namespace tt
