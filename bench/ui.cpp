// The interface's CPU work per frame for a screen of 200 widgets (layout, hit testing, tween
// updates), and the cost of that screen's first frame including text rendering.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StackLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDrawSource.h"

namespace tt {
namespace {

// Returning the RectTransform lets callers chain on to GetGameObject() and add components in one
// expression. A size of 0 on an axis is passed where a layout group or Stretch is to decide it.
RectTransform& Element(GameObject* parent, const std::string& name, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    RectTransform& r = o->UseTransform<RectTransform>();
    r.SetSizeDelta(size);
    return r;
}

// 20 cards in two columns, each a panel with a title, four buttons with labels, a bar and a toggle,
// laid out by a vertical group: 200 widgets, 140 of them graphics that catch the pointer.
struct Screen {
    // Plain pointers to scene objects. Screen has no destructor, so what Build creates outlives it
    // until SceneManager::UnloadAllNow, and the pointers must not be used after that call.
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    // Six handles per card (four button scales, the bar's fill, the toggle's fade), so one Build
    // leaves 120.
    std::vector<Tween> tweens;
    // A tally kept by hand, 20 cards times 10, not counted from the objects; change it together
    // with Build.
    int widgets = 0;

    // The screen size is set before anything else because the card grid below is worked out for
    // 720 by 1280. Call it once per Screen: a second call would add another canvas and leave the
    // pointers on the new one.
    void Build() {
        Canvas::SetScreen({720, 1280});
        root = GameObject::Create("Canvas");
        canvas = &root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();
        root->AddComponent<GraphicRaycaster>();
        events = &GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        for (int c = 0; c < 20; ++c) {
            RectTransform& card = Element(root, "card" + std::to_string(c), {340, 118});
            // Anchor and pivot are both the top left corner, so the position is that corner's
            // offset and y goes negative downwards. The last card, c = 19, is column 1, row 9: x =
            // 370, y = -1144, and with its size of 340 by 118 it ends at 710 and -1262, just
            // inside the screen.
            card.SetAnchors({0, 1}, {0, 1});
            card.SetPivot({0, 1});
            const int cardColumn = c % 2, cardRow = c / 2;
            card.SetAnchoredPosition(
                {10.0f + 360 * static_cast<float>(cardColumn), -10.0f - 126 * static_cast<float>(cardRow)});
            card.GetGameObject().AddComponent<Image>().color = {255, 250, 245, 255};
            // The group controls widths, so the children are created with width 0 and only a
            // height. Those heights, 24 + 40 + 12 + 16, and three gaps of 4 make 104 of the card's
            // 118, which leaves 14 for the padding; a new child needs a taller card.
            auto& group = card.GetGameObject().AddComponent<VerticalLayoutGroup>();
            group.padding = {8, 8, 6, 6};
            group.spacing = 4;
            group.childControlWidth = true;
            group.childForceExpandHeight = false;
            Text& title =
                Element(&card.GetGameObject(), "title", {0, 24}).GetGameObject().AddComponent<Text>();
            title.text = "Card " + std::to_string(c + 1) + " · Карточка";
            title.fontSize = 18;
            title.color = {61, 44, 141, 255};
            RectTransform& row = Element(&card.GetGameObject(), "row", {0, 40});
            auto& rowGroup = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
            rowGroup.spacing = 6;
            // Both axes are left to the row's group, which is why its buttons start with a size of
            // {0, 0}.
            rowGroup.childControlWidth = rowGroup.childControlHeight = true;
            for (int b = 0; b < 4; ++b) {
                RectTransform& button = Element(&row.GetGameObject(), "button", {0, 0});
                button.GetGameObject().AddComponent<Image>().color = {52, 199, 89, 255};
                button.GetGameObject().AddComponent<Button>().pressScale = 0.92f;
                RectTransform& label = Element(&button.GetGameObject(), "label", {0, 0});
                label.Stretch();
                Text& t = label.GetGameObject().AddComponent<Text>();
                t.text = b % 2 ? "Play" : "Играть";
                t.fontSize = 16;
                t.alignment = TextAnchor::MiddleCenter;
                // Labels opt out of hit testing, so a tap on the text is answered by the button's
                // image beneath it.
                t.raycastTarget = false;
                // Endless loops keep the number of live tweens the same however many iterations
                // are run. They also mean that the tweens stay until KillAll.
                tweens.push_back(Tweens::Scale(button, {1.05f, 1.05f}, 0.5f)
                                     .SetLoops(-1, LoopType::Yoyo)
                                     .SetEase(Ease::InOutSine));
            }
            Image& bar = Element(&card.GetGameObject(), "bar", {0, 12}).GetGameObject().AddComponent<Image>();
            bar.type = ImageType::Filled;
            bar.fillAmount = 0.6f;
            tweens.push_back(Tweens::Fill(bar, 1.0f, 2.0f).SetLoops(-1, LoopType::Yoyo));
            Toggle& toggle =
                Element(&card.GetGameObject(), "toggle", {0, 16}).GetGameObject().AddComponent<Toggle>();
            toggle.GetGameObject().AddComponent<Image>();
            // Fade needs the Image itself, so the component has to be added before this lookup is
            // dereferenced.
            tweens.push_back(Tweens::Fade(*toggle.GetGameObject().GetComponent<Image>(), 0.5f, 1.0f)
                                 .SetLoops(-1, LoopType::Yoyo));
            widgets += 10;
        }
    }
};

// Process-wide switches, set through a static local in each benchmark so that they are in place
// before its timed loop. With auto-run off, tweens advance only where a benchmark calls Update
// itself.
struct Quiet {
    Quiet() {
        log::SetConsole(false);
        TweenManager::Instance().SetAutoRun(false);
        Time::SetFixedStep(16);
    }
};

// Layout, hit tests of four taps and the tween step: what the interface costs every frame.
void BM_InterfaceFrame(benchmark::State& state) {
    static Quiet quiet;
    Screen screen;
    screen.Build();
    // The first layout happens here, untimed, so the loop measures a screen that is already
    // standing.
    screen.canvas->UpdateCanvas();
    // Two points lie in the left column (x from 10 to 350) and two in the right (370 to 710), at
    // different heights, so the tests do not all meet the same card.
    const Vec2 taps[] = {{100, 60}, {500, 300}, {200, 900}, {650, 1250}};
    for (auto _ : state) {
        // Tweens step first, so the layout and hit tests after them work on this frame's values.
        TweenManager::Instance().Update(0.016f, 0.016f);
        screen.canvas->UpdateCanvas();
        for (Vec2 p : taps) benchmark::DoNotOptimize(screen.events->RaycastAll(p));
    }
    state.counters["widgets"] = screen.widgets;
    state.counters["graphics"] = static_cast<double>(screen.canvas->Items().size());
    state.counters["tweens"] = static_cast<double>(TweenManager::Instance().Count());
    // Tweens go before the objects they animate, so none is left with a destroyed target. The
    // tween manager is shared by the whole process: leftovers would be counted and updated in the
    // next benchmark. The counters above must be read before this point.
    TweenManager::Instance().KillAll();
    SceneManager::UnloadAllNow();
}
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMicrosecond);

// No tween is stepped here, so nothing changes between iterations: this is the cost of updating a
// screen at rest, with the very first layout included in the first iteration.
void BM_LayoutOnly(benchmark::State& state) {
    static Quiet quiet;
    Screen screen;
    screen.Build();
    for (auto _ : state) screen.canvas->UpdateCanvas();
    TweenManager::Instance().KillAll();
    SceneManager::UnloadAllNow();
}
BENCHMARK(BM_LayoutOnly)->Unit(benchmark::kMicrosecond);

void BM_HitTestOnly(benchmark::State& state) {
    static Quiet quiet;
    Screen screen;
    screen.Build();
    // Hit tests need laid out rectangles, so the layout is done once outside the timing.
    screen.canvas->UpdateCanvas();
    for (auto _ : state) benchmark::DoNotOptimize(screen.events->RaycastAll({500, 300}));
    TweenManager::Instance().KillAll();
    SceneManager::UnloadAllNow();
}
BENCHMARK(BM_HitTestOnly)->Unit(benchmark::kMicrosecond);

// The canvas is never updated here, so the figure holds only the tween step and its writes to the
// widgets. At 0.016 s a step, a 0.5 s button scale turns round about every 31 iterations.
void BM_TweensOnly(benchmark::State& state) {
    static Quiet quiet;
    Screen screen;
    screen.Build();
    for (auto _ : state) TweenManager::Instance().Update(0.016f, 0.016f);
    state.counters["tweens"] = static_cast<double>(TweenManager::Instance().Count());
    TweenManager::Instance().KillAll();
    SceneManager::UnloadAllNow();
}
BENCHMARK(BM_TweensOnly)->Unit(benchmark::kMicrosecond);

// The screen made, laid out and turned into draws with every text laid out, rasterised and uploaded
// (software renderer; fonts are opened once per process, as in the game).
void BM_FirstFrame(benchmark::State& state) {
    static Quiet quiet;
    // An off-screen surface of the same size as the canvas takes the place of a window.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    DrawList list;
    std::size_t draws = 0;
    for (auto _ : state) {
        // Built anew inside the loop, so each iteration pays for creating the objects as well as
        // for layout and drawing.
        Screen screen;
        screen.Build();
        screen.canvas->UpdateCanvas();
        list.Clear();
        UiDrawSource::Instance().DrawCanvas(*screen.canvas, list, renderer, 1280);
        draws = list.Size();
        // Teardown is left out of the timing but has to happen in every iteration, or screens and
        // tweens would pile up.
        state.PauseTiming();
        TweenManager::Instance().KillAll();
        SceneManager::UnloadAllNow();
        state.ResumeTiming();
    }
    state.counters["draws"] = static_cast<double>(draws);
    // The renderer draws into the surface, so it is destroyed first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tt
