// Template files, location (level) files among them: JSON text, the nested templates and assets
// it names, then the parse against the game's component types and the packaged assets.
#include <SDL2/SDL.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonAsset.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/EngineComponents.h"
#include "engine/templates/Template.h"
#include "hiddenobject/world/WorldComponents.h"
#include "screencore/ScreenCoreComponents.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

struct Assets {
    Assets() {
        tt::RegisterEngineComponents(tt::ComponentRegistry::Global());
        tt::RegisterScreenCoreComponents(tt::ComponentRegistry::Global());
        tt::RegisterWorldComponents(tt::ComponentRegistry::Global());
        surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        db = std::make_unique<tt::AssetDatabase>(
            std::vector<std::filesystem::path>{TT_ASSETS_DIR, TT_GENERATED_ASSETS_DIR});
        db->SetRenderer(renderer);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<tt::AssetDatabase> db;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tt;
    fuzz::QuietLog();
    static Assets assets;
    try {
        const auto json = ParseJsonText(fuzz::Text(data, size), "templates/fuzz.json");
        for (const AssetDependency& d : Template::Dependencies(*json, ComponentRegistry::Global())) {
            // Only what the packaged assets hold is loaded; missing ones are the parse's to report.
            if (d.type == typeid(Template)) assets.db->Load<Template>(d.path);
        }
        (void)Template::Parse(*json, "templates/fuzz.json", *assets.db, ComponentRegistry::Global());
    } catch (const std::exception&) {
    }
    return 0;
}
