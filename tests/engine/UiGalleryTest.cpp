// The shipped gallery page loads, lays out and draws with every widget; its long list stays small.
#include "UiFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Container.h"
#include "engine/render/RenderSystem.h"
#include "engine/templates/Template.h"
#include "engine/ui/BlurImage.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <SDL2/SDL.h>

namespace tt {
namespace {

// A plain TEST has no SetUp, so this one resets the engine and sets the screen itself, and resets
// again at the end.
TEST(UiGallery, LoadsAndDrawsEveryWidget) {
    UiFixture::Reset();
    Canvas::SetScreen({720, 1280});
    // The software renderer draws into this surface in memory, so the test needs no window.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block destroys these objects before the renderer they were given.
        RenderSystem system(renderer);
        AssetDatabase db;
        db.SetRenderer(renderer);
        Container container;
        GameObject* page = db.Load<Template>("templates/gallery.json")->Instantiate(&container);
        ASSERT_NE(page, nullptr);
        for (int i = 0; i < 3; ++i) World::RunFrame(16);
        system.RenderFrame();
        EXPECT_GT(system.LastStats().drawCalls, 200);
        EXPECT_EQ(system.LastStats().captures, 1);

        const auto* list = page->GetComponentInChildren<RecyclingList>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->totalCount, 1000);
        EXPECT_TRUE(list->Cells().count(0));
        // Six cells at most for 1000 rows: cells are made for a small part of the list, not for
        // the whole of it.
        EXPECT_LE(list->CreatedCount(), 6);
        // Cells are keyed from zero, while the text counts rows from one.
        EXPECT_EQ(list->Cells().at(0)->GetComponentInChildren<Text>()->text, "Row 1 · Строка 1");

        int on = 0;
        for (const Toggle* t : page->GetComponentsInChildren<Toggle>()) on += t->IsOn() ? 1 : 0;
        EXPECT_EQ(on, 2);  // the sound box and one tab of the group
        EXPECT_TRUE(page->GetComponentInChildren<InputField>()->IsFocused());
        EXPECT_TRUE(page->GetComponentInChildren<BlurImage>()->Capture().HasResult());
        // The page is unloaded here, while the render system, the database and the container still
        // exist.
        SceneManager::UnloadAllNow();
    }
    // The renderer goes first because it draws into the surface.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    UiFixture::Reset();
}

}  // namespace
}  // namespace tt
