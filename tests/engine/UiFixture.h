/*
 * Gives a test one canvas object with a scaler whose reference size equals the screen, so one
 * interface unit is one pixel and expected rectangles can be written in screen pixels. Global
 * engine state is reset both before and after the test body, which keeps tweens and scenes from
 * reaching the next test. Tests build elements under the canvas, then call canvas->UpdateCanvas()
 * or Frame() where a layout pass is needed, and compare with ExpectRect.
 */
#pragma once
// A clean engine with one canvas on a known screen, and helpers to build interface elements.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace tt {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        Canvas::SetScreen({720, 1280});
        canvasObject = GameObject::Create("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        scaler = &canvasObject->AddComponent<CanvasScaler>();
        scaler->referenceResolution = {720, 1280};
        canvas->UpdateCanvas();
    }
    void TearDown() override { Reset(); }

public:
    // Public and static so that a plain TEST, which doesn't derive from the fixture, can call it
    // too.
    static void Reset() {
        TweenManager::Instance().KillAll();
        SceneManager::Reset();
        Time::Reset();
        Time::SetFixedStep(16);
    }

protected:
    // A child with point anchors at `anchor`, pivot in the middle.
    static RectTransform& Element(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position,
                                  Vec2 size) {
        GameObject* o = GameObject::Create(name, parent);
        RectTransform& rect = o->UseTransform<RectTransform>();
        // Both anchors meet in one point, so the size delta is the element's whole size.
        rect.SetAnchors(anchor, anchor);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) World::RunFrame(0, [this] { canvas->UpdateCanvas(); });
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

inline void ExpectRect(const Rect& got, const Rect& want, const std::string& label) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << label;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << label;
    EXPECT_NEAR(got.w, want.w, 1e-3f) << label;
    EXPECT_NEAR(got.h, want.h, 1e-3f) << label;
}

}  // namespace tt
