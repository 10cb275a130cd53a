// The start-up loading screen as its scene draws it, on each of its backgrounds: its texts stand
// out from the picture behind them.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BuiltinAssetKinds.h"
#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tt {
namespace {

// Relative luminance of an sRGB colour, and the contrast of two (1 to 21).
double Luminance(const Uint8* p) {
    auto channel = [](Uint8 c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(p[0]) + 0.7152 * channel(p[1]) + 0.0722 * channel(p[2]);
}
double Contrast(const Uint8* a, const Uint8* b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(LoadingLook, TheTextsReadOnEveryBackground) {
    constexpr int kWidth = 720, kHeight = 1280;
    SceneManager::Reset();
    Canvas::SetScreen({kWidth, kHeight});
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        RenderSystem system(renderer);
        AssetDatabase assets(std::vector<std::filesystem::path>{TT_ASSETS_DIR, TT_GENERATED_ASSETS_DIR});
        RegisterBuiltinAssetKinds(assets);
        assets.SetRenderer(renderer);
        Container container;
        // The drawing only: the loading's own component (it starts the services) stays out.
        ComponentRegistry::Global().SetSkipUnknownTypes(true);
        GameObject* loading = assets.Load<Template>("scenes/loading.json")->Instantiate(&container);
        ComponentRegistry::Global().SetSkipUnknownTypes(false);
        ASSERT_NE(loading, nullptr);
        const std::vector<std::string> texts = {"Title/Name", "Progress/Tagline", "Progress/Label"};
        auto draw = [&] {
            for (int i = 0; i < 2; ++i) World::RunFrame(16);
            system.RenderFrame();
            const auto* pixels = static_cast<const Uint8*>(surface->pixels);
            return std::vector<Uint8>(pixels, pixels + surface->pitch * kHeight);
        };
        for (const char* back : {"Back1", "Back2", "Back3"}) {
            for (const char* each : {"Back1", "Back2", "Back3"}) loading->Find(each)->SetActive(each == back);
            for (const std::string& path : texts) {
                SCOPED_TRACE(std::string(back) + " " + path);
                GameObject* text = loading->Find(path);
                ASSERT_NE(text, nullptr);
                text->SetActive(true);
                const std::vector<Uint8> with = draw();
                text->SetActive(false);
                const std::vector<Uint8> without = draw();
                text->SetActive(true);
                // The text's pixels: those it changes. A good share of them (an outline is enough)
                // must stand out from what was there before, by 3:1 (the least for large bold text).
                const Rect r = static_cast<RectTransform&>(text->GetTransform()).WorldRect();
                int changed = 0, standing = 0;
                for (int y = std::max(0, static_cast<int>(kHeight - r.y - r.h));
                     y < std::min(kHeight, static_cast<int>(kHeight - r.y)); ++y) {
                    for (int x = std::max(0, static_cast<int>(r.x));
                         x < std::min(kWidth, static_cast<int>(r.x + r.w)); ++x) {
                        const std::size_t at =
                            static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch) +
                            static_cast<std::size_t>(x) * 4;
                        if (with[at] == without[at] && with[at + 1] == without[at + 1] &&
                            with[at + 2] == without[at + 2])
                            continue;
                        ++changed;
                        if (Contrast(&with[at], &without[at]) >= 3) ++standing;
                    }
                }
                ASSERT_GT(changed, 100) << "the text draws nothing";
                EXPECT_GE(standing, changed / 5) << standing << " of " << changed << " pixels stand out";
            }
        }
        SceneManager::UnloadAllNow();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SceneManager::Reset();
}

}  // namespace
}  // namespace tt
