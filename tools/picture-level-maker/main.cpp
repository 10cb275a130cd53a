// picture-level-maker --out DIR [--size N] [--location FILE]...
// Draws the levels' icons: each level's location is loaded as the game loads it (the location
// manager, the game's location components, the artwork arriving after the objects), viewed through
// a square camera over a square four fifths of the location wide around the middle of its objects,
// and written as the PNG its world's `levelIcons` names, under DIR (the generated assets). Without
// --location every level of every world; with it only the levels whose location is one of those
// files (the build draws one level per command, so a changed location redraws only its icon).
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/EngineComponents.h"
#include "hiddenobject/data/MainData.h"
#include "hiddenobject/loader/LocationManager.h"
#include "hiddenobject/ui/bonus/BonusComponents.h"
#include "hiddenobject/world/AreaLocationView.h"
#include "hiddenobject/world/HiddenLocationObject.h"
#include "hiddenobject/world/Location.h"
#include "hiddenobject/world/LocationObjects.h"
#include "hiddenobject/world/WorldComponents.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    fs::path out;
    // Side of the picture in pixels; the window, the input screen and the camera's screen all take
    // it, so the view is square.
    int size = 160;
    std::vector<fs::path> locations;  // empty: every level
};

int Usage() {
    std::fprintf(stderr, "usage: picture-level-maker --out DIR [--size N] [--location FILE]...\n");
    return 2;
}

// One icon to draw: the location template and the picture it becomes.
struct Icon {
    std::string location;  // asset path, "locations/level_001.json"
    std::string picture;   // asset path, "level_icons/level_001.png"
};

// Compares the files themselves rather than the spelling of their paths, so a relative path or a
// symbolic link still matches. With the error_code overload a path that does not exist gives false
// instead of an exception.
bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

// Walks the levels of every world and pairs each wanted location with the picture at the same
// index. A location shared by two levels gives two icons. Throws when the data or the requested
// files do not fit, before anything is drawn.
std::vector<Icon> IconsToDraw(const tt::MainData& data, const Options& o) {
    std::vector<Icon> icons;
    std::vector<bool> found(o.locations.size(), false);
    const fs::path assets = TT_ASSETS_DIR;
    for (const tt::WorldData& world : data.GetHiddenGameData()->Worlds()) {
        // Levels and icons are matched by index alone, so the lists must be equally long: with 10
        // levels and 9 icons, the last level would read past the end of levelIcons.
        if (world.levelIcons.size() != world.levels.size())
            throw std::runtime_error("world \"" + world.keyName +
                                     "\": " + std::to_string(world.levelIcons.size()) + " icons for " +
                                     std::to_string(world.levels.size()) + " levels");
        for (std::size_t i = 0; i < world.levels.size(); ++i) {
            const std::string& location = world.levels[i].Location();
            bool wanted = o.locations.empty();
            for (std::size_t f = 0; f < o.locations.size(); ++f) {
                // There is no early exit after a match: the same file may be given twice, and each
                // mention must be marked as found or the check below would reject it.
                if (!SameFile(o.locations[f], assets / location)) continue;
                wanted = true;
                found[f] = true;
            }
            if (wanted) icons.push_back({location, world.levelIcons[i]});
        }
    }
    // A file that belongs to no level is an error, so a mistyped --location fails the command
    // instead of drawing nothing and reporting success.
    for (std::size_t f = 0; f < o.locations.size(); ++f) {
        if (!found[f])
            throw std::runtime_error(o.locations[f].string() + ": no level of any world has this location");
    }
    return icons;
}

// The square the icon shows: four fifths of the location wide, centred on the objects' average
// height, kept inside the bounds.
void FrameIcon(tt::Camera& camera, const tt::Location& location) {
    // The caller has already checked that locationBound and locationObjects are set; both are used
    // here without a test.
    const tt::Rect bounds = location.locationBound->WorldRect();
    float y = 0;
    const std::vector<tt::HiddenLocationObject*>& objects = location.locationObjects->Objects();
    for (const tt::HiddenLocationObject* object : objects) y += object->GetTransform().WorldPosition().y;
    // Without objects y stays 0 and the division by zero is skipped; the clamp then moves it into
    // the bounds if needed.
    if (!objects.empty()) y /= static_cast<float>(objects.size());
    // The orthographic size is half the view's height, and half its width too as the screen is
    // square. A location 10 wide gives 4, so 8 units are shown.
    const float half = bounds.w * 0.4f;
    // For bounds from -6 to 6 in height and a half of 4, the centre may lie between -2 and 2, so
    // an average of 3 becomes 2. The bounds must be at least 0.8 of their width high, as
    // std::clamp needs a lower limit that is not above the upper one.
    y = std::clamp(y, bounds.y + half, bounds.YMax() - half);
    camera.GetTransform().SetWorldPosition({bounds.Center().x, y});
    camera.SetOrthographicSize(half);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool more = i + 1 < argc;
        if (arg == "--out" && more) {
            o.out = argv[++i];
        } else if (arg == "--size" && more) {
            // atoi gives 0 for text that is not a number, so the test below rejects that along
            // with zero and negative sizes.
            o.size = std::atoi(argv[++i]);
            if (o.size <= 0) return Usage();
        } else if (arg == "--location" && more) {
            o.locations.push_back(fs::absolute(argv[++i]));
        } else {
            return Usage();
        }
    }
    if (o.out.empty()) return Usage();

    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            tt::log::Error("picture-level-maker: no video driver: {}", SDL_GetError());
            return 1;
        }
    }
    SDL_Window* window = SDL_CreateWindow("picture-level-maker", 0, 0, o.size, o.size, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
               : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        tt::log::Error("picture-level-maker: no renderer: {}", SDL_GetError());
        return 1;
    }
    int code = 0;
    {
        // The objects of this block hold or use the renderer, so the block closes, destroying
        // them, before SDL_DestroyRenderer is reached.
        tt::RenderSystem renderSystem(renderer);
        tt::AssetDatabase db;
        db.SetRenderer(renderer);
        tt::InputSystem input;
        input.SetScreenSize(o.size, o.size);
        tt::AudioMixer mixer;
        tt::MainData data;
        tt::Container container;
        container.BindInstance(db);
        container.BindInstance(renderSystem);
        container.BindInstance(input);
        container.BindInstance(mixer);
        container.BindInstance<tt::MainData>(data);
        container.BindInstance<tt::MainGameData>(data);
        tt::Time::SetFixedStep(16);
        tt::Camera::SetScreenSize({static_cast<float>(o.size), static_cast<float>(o.size)});
        tt::RegisterEngineComponents(tt::ComponentRegistry::Global());
        tt::RegisterWorldComponents(tt::ComponentRegistry::Global());
        tt::RegisterBonusComponents(tt::ComponentRegistry::Global());
        try {
            data.Load(tt::MainData::PackagedDataDir());
            const std::vector<Icon> icons = IconsToDraw(data, o);
            tt::Camera& camera = tt::GameObject::Create("Icon Camera")->AddComponent<tt::Camera>();
            tt::LocationManager& manager =
                tt::GameObject::Create("World")->AddComponent<tt::LocationManager>();
            manager.Construct(container, db);
            // One turn of the game loop: the asset database is pumped first, then input starts a
            // new frame, then the world runs a 16 ms frame. The draw function, when given, runs
            // inside RunFrame.
            auto frame = [&](const std::function<void()>& draw = nullptr) {
                db.Pump();
                input.BeginFrame();
                tt::World::RunFrame(16, draw);
            };
            for (const Icon& icon : icons) {
                manager.ShowLocation(icon.location);
                // Loading needs frames to go by, so they are run until the location is ready, 600
                // at the most. The 1 ms sleep while assets are pending gives them time to arrive
                // before the frames run out.
                for (int i = 0; i < 600 && !manager.IsLocationLoaded(); ++i) {
                    if (db.Pending() > 0) SDL_Delay(1);
                    frame();
                }
                const tt::Location* location = manager.CurrentLocation();
                if (!manager.IsLocationLoaded() || !location || !location->locationBound ||
                    !location->locationObjects)
                    throw std::runtime_error(icon.location + ": the location did not load");
                frame();  // its components start (the location takes the camera)
                // Placed after the frame above because the location takes the camera there;
                // framing earlier could be overwritten.
                FrameIcon(camera, *location);
                const fs::path file = o.out / icon.picture;
                fs::create_directories(file.parent_path());
                bool written = false;
                // The picture is read back inside the draw step, right after RenderFrame, while
                // the renderer still holds this frame. The result leaves through written, as the
                // lambda returns nothing.
                frame([&] {
                    renderSystem.RenderFrame();
                    written = tt::Screenshot::Save(renderer, file.string());
                });
                if (!written) throw std::runtime_error(file.string() + ": could not be written");
                manager.UnloadCurrentLocation();
                frame();
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "picture-level-maker: %s\n", e.what());
            code = 1;
        }
        // Runs after success and failure alike, while the container, the database and the renderer
        // its objects may use still exist.
        tt::SceneManager::UnloadAllNow();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}
