#pragma once
// Where a scene's screens come from. A screen's template is the file
// <screensFolder>/<template name>.json (the name given by the identifier's namer, e.g.
// "select_level"); a screen that lives in a scene of its own is listed in screensScene. Holders
// named in commonResources add their scene screens to this one's.
//
// Templates are loaded on first request and kept; one inactive copy of each (the prototype) lets
// the screen root read the screen's flags before deciding when to create it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "gamecore/data/EnumID.h"
#include "gamecore/data/loader/LoadScene.h"

namespace tt {

template <typename T>
class FieldTable;
class AssetDatabase;
class BaseScreen;
class GameObject;
class Template;

class EntityResources : public Component {
public:
    static void Describe(FieldTable<EntityResources>& table);

    // The template file name of a screen identifier ("" when it has none).
    using TemplateNamer = std::function<std::string(EnumID)>;
    static void SetTemplateNamer(TemplateNamer namer);
    static std::string TemplateNameOf(EnumID id);

    // The current holder: the one found before, else the first active one in the loaded scenes,
    // newest scene first.
    static EntityResources* GetCurrent();
    // Forgets the current holder so the next look-up finds the holder of a newly loaded scene.
    // The holder stays active: when the new scene brings none, it still serves.
    static void ClearWithSave();

    void Construct(AssetDatabase& assets);
    ~EntityResources() override;

    std::string screensFolder = "templates/screens";
    std::vector<LoadScene> screensScene;
    std::vector<EntityResources*> commonResources;

    enum class Lookup { Found, SceneLoad, Missing };
    // The screen's prototype and its template (null for a screen taken from its own scene).
    using FoundCallback = std::function<void(BaseScreen& prototype, const Template* screenTemplate)>;
    // Found: a template; onComplete ran already. SceneLoad: the screen's own scene was loaded for
    // it (scenes load in one go, so onComplete ran too).
    // Missing: logged as an error naming the identifier; onComplete never runs.
    Lookup FindScreen(EnumID screenId, FoundCallback onComplete);
    // The template file a screen identifier would have.
    std::string TemplatePath(EnumID screenId) const;

private:
    struct Cached {
        std::shared_ptr<const Template> screenTemplate;
        BaseScreen* prototype = nullptr;
    };
    void TryMergeCommon();
    const Cached* LoadTemplate(EnumID screenId);
    GameObject& PrototypeHolder();

    AssetDatabase* assets_ = nullptr;
    bool isMerged_ = false;
    std::map<std::int32_t, Cached> templates_;
    GameObject* prototypes_ = nullptr;
};

}  // namespace tt
