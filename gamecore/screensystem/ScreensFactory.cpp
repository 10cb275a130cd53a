/*
 * Turns a template, or an object already standing in a scene, into a screen under the given
 * parent, with the container supplying its services.
 */
#include "gamecore/screensystem/ScreensFactory.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/templates/Template.h"

namespace tt {

BaseScreen* ScreensFactory::Create(const Template& screenTemplate, GameObject& parent) {
    GameObject* object = screenTemplate.Instantiate(&container_, &parent);
    BaseScreen* screen = object->GetComponent<BaseScreen>();
    // An instance without a BaseScreen is destroyed again, and the caller gets null.
    if (!screen) GameObject::Destroy(object);
    return screen;
}

BaseScreen* ScreensFactory::Adopt(GameObject& screenRoot, GameObject& parent) {
    // Taken before SetParent, because afterwards the object no longer leads back to the scene it
    // came from.
    Scene& home = screenRoot.GetScene();
    screenRoot.SetParent(&parent, false);
    // The screen's own scene held nothing else.
    if (&home != &parent.GetScene() && home.RootCount() == 0) SceneManager::UnloadScene(home);
    container_.InjectObjectTree(screenRoot);
    return screenRoot.GetComponent<BaseScreen>();
}

}  // namespace tt
