/*
 * Tests drawing without a window, by rendering into a memory surface and reading its pixels back.
 * The fixture builds the surface, a software renderer on it, the render system, one camera and a
 * two-coloured texture; the drawing tests then add sprites that show this texture. A frame is
 * either run whole with RenderFrame or split into Prepare, which fills the list of draw commands,
 * and Draw, which issues them, so that a test can look at the list in between. Camera conversions
 * are checked as plain numbers.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/render/BlurredBackground.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace tt {
namespace {

// A 100x100 software-rendered frame; the camera sees 10x10 world units (10 pixels per unit).
class RenderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        system_ = std::make_unique<RenderSystem>(renderer_);
        GameObject* eye = GameObject::Create("Eye");
        camera_ = &eye->AddComponent<Camera>();
        // The size is half the visible height: 5 gives 10 units over 100 pixels.
        camera_->SetOrthographicSize(5);
        camera_->SetBackgroundColor(Color::Black());
        // 2x1 texture: left pixel red, right pixel blue; as a sprite 2 units wide, 1 high.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        static_cast<std::uint32_t*>(s->pixels)[0] = 0xffff0000u;
        static_cast<std::uint32_t*>(s->pixels)[1] = 0xff0000ffu;
        texture_ = Texture::FromSurface(renderer_, s);
        // Nearest sampling keeps the two texels unmixed when they are stretched to 20x10 pixels;
        // filtering would blend red and blue around the seam.
        SDL_SetTextureScaleMode(texture_->Get(), SDL_ScaleModeNearest);
        SDL_FreeSurface(s);
    }
    void TearDown() override {
        // The base teardown runs while texture, system and renderer still exist. The texture then
        // goes before the renderer it was made with, and the surface last, because the renderer
        // draws into it.
        EngineFixture::TearDown();
        texture_.reset();
        system_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SpriteRenderer& AddSprite(const std::string& name, Vec2 position, Vec2 pivot) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform().SetLocalPosition(position);
        SpriteRenderer& r = o->AddComponent<SpriteRenderer>();
        // One texture pixel per world unit, so the sprite covers 20x10 screen pixels at scale 1.
        r.SetSprite(Sprite::FromTexture(texture_, pivot, 1));
        return r;
    }
    // Row 0 is the top of the screen. Indexing by width instead of pitch needs rows without
    // padding, which holds for 4-byte pixels. The mask drops alpha so that results compare with
    // the constants below.
    std::uint32_t Pixel(int x, int y) const {
        return static_cast<const std::uint32_t*>(surface_->pixels)[y * surface_->w + x] & 0xffffffu;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<RenderSystem> system_;
    Camera* camera_ = nullptr;
    std::shared_ptr<Texture> texture_;
};

constexpr std::uint32_t kRed = 0xff0000, kBlue = 0x0000ff, kBlack = 0;

TEST_F(RenderTest, WorldAndScreenPointsConvertBothWays) {
    Camera::SetScreenSize({100, 100});
    camera_->GetTransform().SetLocalPosition({10, -4});
    struct Case {
        Vec2 world, screen;
    };
    // Screen y grows downward, world y upward: (11, -3.5) lies 1 unit right of the camera and 0.5
    // above it, which gives 50 + 10 = 60 and 50 - 5 = 45.
    const Case cases[] = {
        {{10, -4}, {50, 50}}, {{5, 1}, {0, 0}}, {{15, -9}, {100, 100}}, {{11, -3.5f}, {60, 45}}};
    for (const Case& c : cases) {
        EXPECT_EQ(camera_->WorldToScreenPoint(c.world), c.screen);
        EXPECT_EQ(camera_->ScreenToWorldPoint(c.screen), c.world);
    }
    camera_->SetOrthographicSize(10);  // zooming out halves the pixels per unit
    EXPECT_EQ(camera_->WorldToScreenPoint({12, -4}), (Vec2{60, 50}));
    Camera::SetScreenSize({200, 100});
    EXPECT_FLOAT_EQ(camera_->Aspect(), 2);
    // The size sets the height, 2 * 10 = 20 units, and the aspect makes the width 40. The corner
    // is the camera's position minus half of each: (10 - 20, -4 - 10).
    EXPECT_EQ(camera_->WorldView(), (Rect{-10, -14, 40, 20}));
}

TEST_F(RenderTest, SpritesLandAroundTheirPivotTurnedAndFlipped) {
    struct Case {
        const char* what;
        Vec2 pivot;
        float rotation;
        bool flipX;
        Vec2 scale;
        // Pixels expected red, blue and untouched.
        std::pair<int, int> red, blue, black;
    };
    // The world origin is pixel (50, 50). A centred sprite covers x 40 to 60 and y 45 to 55, red
    // on the left. Pivot (0, 0) moves it to x 50 to 70 and y 40 to 50; flipped, that one covers x
    // 30 to 50 with red still next to the pivot.
    const Case cases[] = {
        {"centre pivot", {0.5f, 0.5f}, 0, false, {1, 1}, {42, 50}, {58, 50}, {50, 40}},
        {"bottom-left pivot", {0, 0}, 0, false, {1, 1}, {55, 45}, {65, 45}, {45, 45}},
        {"turned a quarter counter-clockwise", {0.5f, 0.5f}, 90, false, {1, 1}, {50, 58}, {50, 42}, {40, 50}},
        {"flipped about the pivot", {0, 0}, 0, true, {1, 1}, {45, 45}, {35, 45}, {55, 45}},
        {"mirrored by a negative scale", {0.5f, 0.5f}, 0, false, {-1, 1}, {58, 50}, {42, 50}, {50, 60}},
    };
    for (const Case& c : cases) {
        SpriteRenderer& r = AddSprite(c.what, {0, 0}, c.pivot);
        r.GetTransform().SetLocalRotation(c.rotation);
        r.GetTransform().SetLocalScale(c.scale);
        r.SetFlipX(c.flipX);
        system_->RenderFrame();
        EXPECT_EQ(Pixel(c.red.first, c.red.second), kRed) << c.what;
        EXPECT_EQ(Pixel(c.blue.first, c.blue.second), kBlue) << c.what;
        EXPECT_EQ(Pixel(c.black.first, c.black.second), kBlack) << c.what;
        // Earlier sprites stay in the scene at the same place, so each is switched off before the
        // next case is drawn.
        r.SetEnabled(false);
    }
}

TEST_F(RenderTest, LayersThenOrderThenDepthDecideWhatIsInFront) {
    // Added back to front on purpose: drawing follows the keys, not the order of creation.
    SpriteRenderer& ui = AddSprite("ui", {0, 0}, {0.5f, 0.5f});
    ui.SetSortingLayerName("UI");
    ui.SetSortingOrder(-5);
    SpriteRenderer& ordered = AddSprite("ordered", {0, 0}, {0.5f, 0.5f});
    ordered.SetSortingOrder(3);
    SpriteRenderer& near = AddSprite("near", {0, 0}, {0.5f, 0.5f});
    near.GetTransform().SetLocalZ(-1);
    SpriteRenderer& plain = AddSprite("plain", {0, 0}, {0.5f, 0.5f});
    system_->Prepare();
    std::vector<float> sequence;
    // Packs the three sort keys into one number: ordered has depth 0, order 3 and layer 1, so 0 +
    // 30 + 1 = 31; near has depth -1, so -100 + 0 + 1 = -99.
    for (const DrawCommand& c : system_->List().Commands())
        sequence.push_back(c.sort.depth * 100 + static_cast<float>(c.sort.order * 10 + c.sort.layer));
    // plain (Default, 0, z 0), near (z -1), ordered (order 3), ui (UI layer)
    EXPECT_EQ(sequence, (std::vector<float>{1, -99, 31, -47}));
    EXPECT_TRUE(ui.Order().InFrontOf(ordered.Order()));
    EXPECT_TRUE(ordered.Order().InFrontOf(near.Order()));
    EXPECT_TRUE(near.Order().InFrontOf(plain.Order()));
    const RenderStats stats = system_->Draw();
    EXPECT_EQ(stats.drawCalls, 4);
    // All four sprites share one texture, and setting it for the first draw does not count as a
    // switch.
    EXPECT_EQ(stats.textureSwitches, 0);
}

TEST_F(RenderTest, OffScreenAndInvisibleSpritesAreNotDrawn) {
    // The camera sees x from -5 to 5, so a sprite at 40 is out of view.
    AddSprite("far away", {40, 0}, {0.5f, 0.5f});
    AddSprite("clear", {0, 0}, {0.5f, 0.5f}).SetColor(Color::Clear());
    GameObject::Create("hidden")->SetActive(false);
    AddSprite("inactive", {0, 0}, {0.5f, 0.5f}).GetGameObject().SetActive(false);
    camera_->SetLayers({SortingLayers::IdOf("UI")});
    AddSprite("not seen by the camera", {0, 0}, {0.5f, 0.5f});
    system_->Prepare();
    EXPECT_EQ(system_->List().Size(), 0u);
}

TEST_F(RenderTest, BlurredBackgroundCapturesWhatIsBehindIt) {
    // Scaling 2x1 units by (5, 10) fills the 10x10 view exactly, with the seam down the middle of
    // the screen.
    AddSprite("halves", {0, 0}, {0.5f, 0.5f}).GetTransform().SetLocalScale({5, 10});
    GameObject* blur = GameObject::Create("Blur");
    BlurredBackground& background = blur->AddComponent<BlurredBackground>();
    system_->RenderFrame();
    EXPECT_EQ(background.Capture().Captures(), 1);
    // The capture covers the screen: red and blue halves survive, softened only near the seam.
    const std::uint32_t left = Pixel(5, 50), right = Pixel(95, 50);
    // The shift brings red from bits 16 to 23 down to the low byte; blue is already there. A bound
    // of 200 instead of 255 leaves room for the blur.
    EXPECT_GT(left >> 16 & 0xff, 200u);
    EXPECT_GT(right & 0xff, 200u);
    system_->RenderFrame();
    EXPECT_EQ(background.Capture().Captures(), 1);  // captured once, shown since
}

}  // namespace
}  // namespace tt
