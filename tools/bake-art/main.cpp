// bake-art: renders the catalogue's illustrations into packed atlases with tap outlines, and paints
// the themes' backgrounds. Run by the build; see docs/ARCHITECTURE.md "Content".
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tools/bake-art/AtlasPacker.h"
#include "tools/bake-art/BackgroundPainter.h"
#include "tools/bake-art/Catalogue.h"
#include "tools/bake-art/Grid.h"
#include "tools/bake-art/IconSet.h"
#include "tools/bake-art/Outline.h"

namespace {

using namespace tt::art;
namespace fs = std::filesystem;

// The command line's paths. main refuses to go on while catalogue, icons or out is empty; an empty
// stamp only means that Run writes no stamp file.
struct Options {
    fs::path catalogue, icons, out, stamp;
};

// Cuts the transparent border off, keeping one clear pixel.
Image Trim(const Image& image) {
    // The box starts inside out, so the first pixel with any alpha sets all four sides. If x1 is
    // still -1 after the scan, every pixel was fully clear.
    int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.Alpha(x, y) == 0) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    // A fully clear image keeps its size. Sprite then gets an empty outline for it and rejects it
    // by name.
    if (x1 < 0) return image;
    // Visible columns 10 to 20 of a 64 pixel wide image give x0 = 9 and x1 = 21, so 13 columns are
    // kept. Where the drawing touches the image's edge, the clamps leave no clear pixel on that
    // side.
    x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
    x1 = std::min(image.width - 1, x1 + 1), y1 = std::min(image.height - 1, y1 + 1);
    Image out(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = 0; y < out.height; ++y) {
        // Copied row by row at 4 bytes a pixel, because the source rows are longer than the
        // trimmed ones.
        std::memcpy(out.Pixel(0, y), image.Pixel(x0, y0 + y), static_cast<size_t>(out.width) * 4);
    }
    return out;
}

// Renders one illustration at the given size. Without an outline the full square stays, clear
// border included. With one, the image is trimmed before it is traced, so the outline's points are
// in the coordinates of the trimmed image that goes into the atlas.
SpriteImage Sprite(const IconSet& icons, const std::string& name, const std::string& icon, int size,
                   bool outlined) {
    SpriteImage s;
    s.name = name;
    Image full = icons.Render(icon, size);
    if (!outlined) {
        s.image = std::move(full);
        return s;
    }
    s.image = Trim(full);
    std::vector<std::uint8_t> alpha(GridSize(s.image.width, s.image.height));
    for (int y = 0; y < s.image.height; ++y) {
        for (int x = 0; x < s.image.width; ++x) alpha[GridIndex(x, y, s.image.width)] = s.image.Alpha(x, y);
    }
    OutlineOptions options;
    // Both distances grow with the size: at 512 pixels the margin is 6 and the bridge 32. The
    // lower limits matter for small sprites, where 30 / 80 would round down to a margin of 0.
    options.margin = std::max(1, size / 80);
    options.maxBridge = std::max(2, size / 16);
    s.outline = TraceOutline(alpha, s.image.width, s.image.height, options);
    // Fewer than three points enclose no area. Pixels fainter than the default alphaThreshold do
    // not count as visible, so a very faint drawing fails here too, although Trim kept it.
    if (s.outline.size() < 3) {
        throw std::runtime_error(
            fmt::format("illustration \"{}\" has no visible pixels at {} px", icon, size));
    }
    return s;
}

void Bake(const std::string& atlas, const std::vector<SpriteImage>& sprites, const Catalogue& c,
          const fs::path& dir) {
    const PackedAtlas packed = Pack(atlas, sprites, c.padding, c.atlasMaxSize);
    WriteAtlas(dir, atlas, sprites, packed, c.pixelsPerUnit);
    std::printf("bake-art: %s: %zu sprites, %dx%d\n", atlas.c_str(), sprites.size(), packed.width,
                packed.height);
}

// Every illustration the catalogue names must be in the package; say which one is not, and where.
void CheckIllustrations(const Catalogue& c, const IconSet& icons) {
    // The second argument is the entry's place in the catalogue, such as "ui." plus its name, so
    // the error points at the line to correct.
    auto need = [&](const std::string& icon, const std::string& where) {
        if (!icons.Has(icon)) {
            throw std::runtime_error(fmt::format("{}: {}: illustration \"{}\" is missing from {} ({})",
                                                 c.path.string(), where, icon, c.package,
                                                 icons.Source().string()));
        }
    };
    for (const auto& [name, o] : c.objects) need(o.icon, "objects." + name);
    for (const auto& [name, k] : c.creatures) need(k.icon, "creatures." + name);
    for (const auto& [name, icon] : c.ui) need(icon, "ui." + name);
    for (const auto& [name, icon] : c.uiLarge) need(icon, "uiLarge." + name);
    for (const CatalogueTheme& t : c.themes) {
        need(t.icon, "themes." + t.name + ".icon");
        // A scenery entry is itself the illustration's name, while a theme's objects and creatures
        // are keys into the maps checked above.
        for (const std::string& s : t.scenery) need(s, "themes." + t.name + ".scenery");
    }
}

// Runs the jobs on a few threads; the first failure is rethrown once all have stopped.
void RunAll(const std::vector<std::function<void()>>& jobs) {
    // Shared by all workers: each next++ hands out a different index, so no job runs twice.
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::exception_ptr failure;
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i]();
            } catch (...) {
                std::lock_guard<std::mutex> lock(mutex);
                if (!failure) failure = std::current_exception();
                // Moves the counter to the end, so that no worker picks up another job. Jobs
                // already running still finish.
                next = jobs.size();
            }
        }
    };
    // hardware_concurrency may return 0 when the number is unknown; the clamp still gives one
    // thread. A machine with 16 gets 8.
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < count; ++i) threads.emplace_back(worker);
    // After the joins no worker can touch failure, so it is read without the lock. The jobs also
    // refer to locals of Run, which must not return before they end.
    for (std::thread& t : threads) t.join();
    if (failure) std::rethrow_exception(failure);
}

void Run(const Options& o) {
    const Catalogue c = LoadCatalogue(o.catalogue);
    const IconSet icons(o.icons);
    // Done before any job is made, so a missing illustration stops the run before anything is
    // painted or packed.
    CheckIllustrations(c, icons);
    const fs::path atlases = o.out / "atlases", backgrounds = o.out / "backgrounds";

    // Each atlas is its own job; they run side by side (librsvg and cairo handles are per job).
    std::vector<std::function<void()>> jobs;
    jobs.push_back([&] {
        std::vector<SpriteImage> ui;
        // UI icons are neither trimmed nor outlined, so they keep the clear border of their
        // render.
        for (const auto& [name, icon] : c.ui) ui.push_back(Sprite(icons, name, icon, c.uiSize, false));
        Bake("ui", ui, c, atlases);
    });
    jobs.push_back([&] {
        std::vector<SpriteImage> uiLarge;
        for (const auto& [name, icon] : c.uiLarge)
            uiLarge.push_back(Sprite(icons, name, icon, c.uiLargeSize, false));
        Bake("ui_large", uiLarge, c, atlases);
    });
    jobs.push_back([&] {
        std::vector<SpriteImage> clouds;
        // Clouds are painted in code instead of rendered from the icon set, and their outline
        // stays empty.
        for (int shape = 0; shape < kCloudShapes; ++shape)
            clouds.push_back({CloudSpriteName(shape), PaintCloud(shape), {}});
        Bake(kCloudAtlas, clouds, c, atlases);
    });
    for (const CatalogueTheme& t : c.themes) {
        jobs.push_back([&] {
            std::vector<SpriteImage> sprites;
            for (const std::string& name : t.objects) {
                // at() throws if the theme names an object that c.objects lacks; RunAll carries
                // that exception back to main.
                sprites.push_back(Sprite(icons, name, c.objects.at(name).icon, c.objectSize, true));
            }
            for (const std::string& name : t.creatures) {
                sprites.push_back(Sprite(icons, name, c.creatures.at(name).icon, c.creatureSize, true));
            }
            for (const std::string& name : t.scenery)
                sprites.push_back(Sprite(icons, name, name, c.scenerySize, true));
            Bake(ThemeAtlasName(t.name), sprites, c, atlases);
        });
        for (int v = 0; v < t.variants; ++v) {
            // v is copied because the loop changes it before the job runs. t may be captured by
            // reference, since it refers to an element of c.themes, which lives until RunAll has
            // returned.
            jobs.push_back([&, v] { PaintBackground(t, v, backgrounds, BackgroundName(t.name, v)); });
        }
    }
    RunAll(jobs);
    // Reached only when no job threw, so a failed bake does not renew the stamp.
    if (!o.stamp.empty()) {
        std::ofstream stamp(o.stamp);
        stamp << "baked\n";
    }
}

void Usage() {
    std::fprintf(stderr, "usage: bake-art --catalogue FILE --icons ICONS.json --out DIR [--stamp FILE]\n");
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves i onto it, so the loop does not read the value as an
        // option. An option at the very end throws, which the catch below turns into the usage
        // text and exit code 2.
        auto value = [&]() -> fs::path {
            if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
            return argv[++i];
        };
        try {
            if (a == "--catalogue")
                o.catalogue = value();
            else if (a == "--icons")
                o.icons = value();
            else if (a == "--out")
                o.out = value();
            else if (a == "--stamp")
                o.stamp = value();
            else
                throw std::invalid_argument("unknown option " + a);
        } catch (const std::invalid_argument& e) {
            std::fprintf(stderr, "bake-art: %s\n", e.what());
            Usage();
            return 2;
        }
    }
    if (o.catalogue.empty() || o.icons.empty() || o.out.empty()) {
        Usage();
        return 2;
    }
    // Exit code 1 means that the bake itself failed; 2 is kept for a wrong command line.
    try {
        Run(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bake-art: %s\n", e.what());
        return 1;
    }
    return 0;
}
