#include "UiFixture.h"

#include "engine/render/RenderSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/BlurImage.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/MaxWidthFitter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawSource.h"
#include "engine/ui/WidePopupScaler.h"
#include "engine/ui/WideScaler.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace tt {
namespace {

class UiWidgets : public UiFixture {
protected:
    static SDL_Event TextEvent(const char* typed) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, typed, sizeof(e.text.text) - 1);
        return e;
    }
    static SDL_Event Composing(const char* text, int cursor) {
        SDL_Event e{};
        e.type = SDL_TEXTEDITING;
        std::strncpy(e.edit.text, text, sizeof(e.edit.text) - 1);
        e.edit.start = cursor;
        return e;
    }
    static SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        return e;
    }
};

TEST_F(UiWidgets, InputFieldEditsOnlyWhileFocused) {
    canvasObject->AddComponent<GraphicRaycaster>();
    auto& events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    RectTransform& box = Element("name", canvasObject, {0, 0}, {200, 200}, {240, 50});
    box.GetGameObject().AddComponent<Image>();
    RectTransform& textRect = Element("text", &box.GetGameObject(), {0.5f, 0.5f}, {0, 0}, {220, 40});
    Text& text = textRect.GetGameObject().AddComponent<Text>();
    RectTransform& hint = Element("hint", &box.GetGameObject(), {0.5f, 0.5f}, {0, 0}, {220, 40});
    hint.GetGameObject().AddComponent<Text>().text = "Your name";
    auto& field = box.GetGameObject().AddComponent<InputField>();
    field.textComponent = &text;
    field.placeholder = hint.GetGameObject().GetComponent<Text>();
    field.characterLimit = 8;
    std::vector<std::string> changes, submitted;
    ConnectionSet connections;
    connections.Add(field.onValueChanged.Subscribe([&](const std::string& s) { changes.push_back(s); }));
    connections.Add(field.onSubmit.Subscribe([&](const std::string& s) { submitted.push_back(s); }));

    field.HandleEvent(TextEvent("ignored"));  // not focused yet
    EXPECT_EQ(field.GetText(), "");
    canvas->UpdateCanvas();
    events.PointerDown(0, {200, 1080});
    events.PointerUp(0, {200, 1080});
    ASSERT_TRUE(field.IsFocused());
    field.HandleEvent(TextEvent("Ann"));
    EXPECT_FALSE(hint.GetGameObject().ActiveSelf());
    field.HandleEvent(Composing("ёж", 2));  // shown in place, not yet typed
    EXPECT_EQ(text.text, "Annёж");
    EXPECT_EQ(field.GetText(), "Ann");
    field.HandleEvent(TextEvent("ёж"));
    field.HandleEvent(Key(SDLK_LEFT, KMOD_LSHIFT));
    field.HandleEvent(Key(SDLK_LEFT, KMOD_LSHIFT));
    field.HandleEvent(Key(SDLK_BACKSPACE));
    field.HandleEvent(TextEvent("a-very-long-tail"));  // cut at 8 characters
    EXPECT_EQ(field.GetText(), "Anna-ver");
    EXPECT_EQ(changes, (std::vector<std::string>{"Ann", "Annёж", "Ann", "Anna-ver"}));
    field.HandleEvent(Key(SDLK_RETURN));
    EXPECT_EQ(submitted, (std::vector<std::string>{"Anna-ver"}));
    EXPECT_FALSE(field.IsFocused());
    field.HandleEvent(TextEvent("x"));
    EXPECT_EQ(field.GetText(), "Anna-ver");

    // A press elsewhere ends the edit.
    field.ActivateInputField();
    events.PointerDown(0, {600, 100});
    Frame();
    EXPECT_FALSE(field.IsFocused());
}

TEST_F(UiWidgets, MaxWidthFitterKeepsABarAtItsPhoneWidthOnWideScreens) {
    // A bar stretched across the screen less 12 units a side, at most 760 units wide.
    GameObject* bar = GameObject::Create("bar", canvasObject);
    auto& rect = bar->UseTransform<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({-24, 124});
    bar->AddComponent<MaxWidthFitter>().maxWidth = 760;
    struct Case {
        Vec2 screen;
        float match;
        Rect expected;  // screen pixels
    };
    const std::vector<Case> cases = {
        {{720, 1280}, 0, {12, 0, 696, 124}},  // a phone: as the template says
        {{1280, 720}, 1, {640 - 380 * 0.5625f, 0, 760 * 0.5625f, 124 * 0.5625f}},  // wide: 760 units
        {{720, 1280}, 0, {12, 0, 696, 124}},                                       // and back again
    };
    for (const Case& k : cases) {
        Canvas::SetScreen(k.screen);
        scaler->matchWidthOrHeight = k.match;
        Frame();
        ExpectRect(rect.WorldRect(), k.expected, "bar");
    }
    EXPECT_FLOAT_EQ(MaxWidthFitter::LimitedSizeDeltaX(0, 300, 200), 200);  // a fixed-size rectangle too
}

TEST_F(UiWidgets, WideScalerGrowsASideButtonWithTheRoomAWideScreenHas) {
    // A 100-unit button in the top right corner, 1.6 times as large at most.
    GameObject* holder = GameObject::Create("holder", canvasObject);
    auto& rect = holder->UseTransform<RectTransform>();
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetSizeDelta({100, 100});
    holder->AddComponent<WideScaler>();
    struct Case {
        Vec2 screen;
        float match;
        Rect expected;  // screen pixels
    };
    const float wide = 0.5625f * 1.6f;  // 720 / 1280 pixels a unit, and the largest growth
    const std::vector<Case> cases = {
        {{720, 1280}, 0, {620, 1180, 100, 100}},                                          // a phone: as made
        {{1280, 720}, 1, {1280 - 100 * wide, 720 - 100 * wide, 100 * wide, 100 * wide}},  // wide
        {{720, 1280}, 0, {620, 1180, 100, 100}},                                          // and back again
    };
    for (const Case& k : cases) {
        Canvas::SetScreen(k.screen);
        scaler->matchWidthOrHeight = k.match;
        Frame();
        ExpectRect(rect.WorldRect(), k.expected, "holder");
    }
    EXPECT_FLOAT_EQ(WideScaler::ScaleFor(1000, 800, 2), 1.25f);  // between the phone and the cap
    EXPECT_FLOAT_EQ(WideScaler::ScaleFor(500, 720, 2), 1);       // never shrinks
}

TEST_F(UiWidgets, WidePopupScalerGrowsAPopupWithinTheHeightAndKeepsItCoveringTheScreen) {
    // A popup's root stretched over the canvas, with a 600 x 750 card in its middle.
    GameObject* popup = GameObject::Create("popup", canvasObject);
    auto& root = popup->UseTransform<RectTransform>();
    root.SetAnchors({0, 0}, {1, 1});
    RectTransform& card = Element("card", popup, {0.5f, 0.5f}, {0, 0}, {600, 750});
    popup->AddComponent<WidePopupScaler>().content = &card;
    struct Case {
        Vec2 screen;
        float match;
        float cardHeight;  // screen pixels
    };
    const std::vector<Case> cases = {
        {{720, 1280}, 0, 750},                   // a phone: as made
        {{1280, 720}, 1, 720 * 0.8f},            // wide: the card fills the height it may
        {{2048, 1536}, 1, 1536 * 0.8f},          // a tablet
        {{720, 1280}, 0, 750},                   // and back again
        {{1440, 3120}, 0, 750 * 1440 / 720.0f},  // a long phone laid out by width: as made
    };
    for (const Case& k : cases) {
        Canvas::SetScreen(k.screen);
        scaler->matchWidthOrHeight = k.match;
        Frame();
        ExpectRect(root.WorldRect(), {0, 0, k.screen.x, k.screen.y}, "the popup covers the screen");
        const Rect shown = card.WorldRect();
        EXPECT_NEAR(shown.h, k.cardHeight, 0.5f) << k.screen.x << "x" << k.screen.y;
        EXPECT_NEAR(shown.y + shown.h / 2, k.screen.y / 2, 0.5f) << "centred";
    }
    WidePopupScaler limits;
    limits.maxScale = 2;
    EXPECT_FLOAT_EQ(limits.ScaleFor({1000, 2000}, {}), 1000 / 720.0f);              // no card: by width
    EXPECT_FLOAT_EQ(limits.ScaleFor({3000, 1000}, {600, 750}), 1000 * 0.8f / 750);  // by height
    // A 4:3 screen: the card leaves room for the coin counter at its sides.
    EXPECT_FLOAT_EQ(limits.ScaleFor({1707, 1280}, {600, 630}), 1707 / 1220.0f);
    EXPECT_FLOAT_EQ(limits.ScaleFor({4000, 4000}, {600, 750}), 2);  // the cap
    EXPECT_FLOAT_EQ(limits.ScaleFor({2000, 800}, {600, 750}), 1);   // never shrinks
}

TEST_F(UiWidgets, AGrownPopupShowsTheBlurredScreenBehindIt) {
    // A landscape screen, red on the left half and blue on the right, under a popup whose root the
    // scaler grows; the popup's blur covers the screen.
    Canvas::SetScreen({1280, 720});
    scaler->matchWidthOrHeight = 1;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        RenderSystem system(renderer);
        UiDrawSource::Attach();
        for (const float half : {0.0f, 0.5f}) {
            GameObject* side = GameObject::Create(half == 0 ? "red" : "blue", canvasObject);
            auto& rect = side->UseTransform<RectTransform>();
            rect.SetAnchors({half, 0}, {half + 0.5f, 1});
            rect.SetSizeDelta({0, 0});
            side->AddComponent<Image>().color = half == 0 ? Color{255, 0, 0, 255} : Color{0, 0, 255, 255};
        }
        GameObject* popup = GameObject::Create("popup", canvasObject);
        auto& root = popup->UseTransform<RectTransform>();
        root.SetAnchors({0, 0}, {1, 1});
        root.SetSizeDelta({0, 0});
        RectTransform& card = Element("card", popup, {0.5f, 0.5f}, {0, 0}, {500, 640});
        auto& grower = popup->AddComponent<WidePopupScaler>();
        grower.content = &card;
        GameObject* blurObject = GameObject::Create("blur", popup);
        auto& blurRect = blurObject->UseTransform<RectTransform>();
        blurRect.SetAnchors({0, 0}, {1, 1});
        blurRect.SetSizeDelta({0, 0});
        BlurImage& blur = blurObject->AddComponent<BlurImage>();
        // Several sizes of the grown root: the blur's corners, found through its scale, may land a
        // rounding error off the screen's edge.
        for (const float share : {0.8f, 0.7f, 0.66f, 0.9f}) {
            grower.maxHeightShare = share;
            Frame();
            blur.Recapture();
            system.RenderFrame();
            system.RenderFrame();
            EXPECT_GT(popup->GetTransform().LocalScale().x, 1.0f);
            EXPECT_GT(blur.Capture().Captures(), 0);
            const auto pixel = [&](int x, int y) {
                return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->w + x] & 0xffffffu;
            };
            // Sharp halves would be pure red and pure blue right beside the seam; blurred they mix.
            for (const int x : {636, 643}) {
                const std::uint32_t p = pixel(x, 360);
                EXPECT_GT(p >> 16 & 0xffu, 20u) << "share " << share << " x " << x;
                EXPECT_GT(p & 0xffu, 20u) << "share " << share << " x " << x;
            }
            // Far from the seam the halves keep their colours.
            EXPECT_EQ(pixel(10, 360), 0xff0000u) << "share " << share;
            EXPECT_EQ(pixel(1270, 360), 0x0000ffu) << "share " << share;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(UiWidgets, TextDrawsAgainOnlyWhenItsLookChanges) {
    RectTransform& r = Element("label", canvasObject, {0.5f, 0.5f}, {0, 0}, {300, 60});
    Text& text = r.GetGameObject().AddComponent<Text>();
    text.text = "Coins";
    text.bestFit = true;
    text.minSize = 10;
    text.maxSize = 60;
    EXPECT_LE(text.ResolvedFontSize(), 60);
    EXPECT_GE(text.ResolvedFontSize(), 30);
    UiMesh first;
    text.BuildMesh(first);
    text.SetAlpha(0.3f);  // fading keeps the picture
    UiMesh faded;
    text.BuildMesh(faded);
    EXPECT_EQ(first.vertices[2].position, faded.vertices[2].position);
    EXPECT_EQ(text.VertexColor().a, 77);
    text.text = "Coins and more coins for everyone";
    EXPECT_EQ(text.LineCount(), 2);  // the box is narrow for this at the fitted size
    EXPECT_LT(text.ResolvedFontSize(), 30);
}

TEST_F(UiWidgets, TweensOfAnObjectDieWithItAndRunInFrames) {
    RectTransform& r = Element("coin", canvasObject, {0.5f, 0.5f}, {0, 0}, {50, 50});
    Image& image = r.GetGameObject().AddComponent<Image>();
    int completions = 0;
    Tween move = Tweens::AnchoredPosition(r, {0, 160}, 0.16f).OnComplete([&] { ++completions; });
    Tween fade = Tweens::Fade(image, 0, 1.6f);
    Frame(5);  // the frame advances tweens: 5 x 16 ms
    EXPECT_FLOAT_EQ(r.AnchoredPosition().y, 80);
    Frame(5);
    EXPECT_FLOAT_EQ(r.AnchoredPosition().y, 160);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(fade.IsPlaying());
    GameObject::Destroy(&r.GetGameObject());
    Frame(2);
    EXPECT_FALSE(fade.IsActive());

    // A routine can wait for a tween.
    struct Waiter : Component {
        int done = 0;
        Routine Run(Tween t) {
            Until ended = Tweens::WaitForEnd(t);
            co_await ended;
            ++done;
        }
    };
    RectTransform& box = Element("box", canvasObject, {0.5f, 0.5f}, {0, 0}, {50, 50});
    auto& waiter = box.GetGameObject().AddComponent<Waiter>();
    waiter.StartRoutine(waiter.Run(Tweens::Scale(box, {2, 2}, 0.1f)));
    Frame(6);
    EXPECT_EQ(waiter.done, 0);
    Frame(2);
    EXPECT_EQ(waiter.done, 1);

    // A component destroyed before its object takes its tweens along too.
    RectTransform& other = Element("star", canvasObject, {0.5f, 0.5f}, {0, 0}, {50, 50});
    Image& star = other.GetGameObject().AddComponent<Image>();
    Tween starFade = Tweens::Fade(star, 0, 1.0f);
    Component::Destroy(&star);
    Frame(2);
    EXPECT_FALSE(starFade.IsActive());
}

}  // namespace
}  // namespace tt
