#pragma once
// Tweens stepped by hand: the manager does not run them by itself, and each test starts and ends
// with none alive.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"

namespace tt::test {

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TweenManager::Instance().SetAutoRun(false);
        TweenManager::Instance().KillAll();
    }
    void TearDown() override {
        TweenManager::Instance().KillAll();
        TweenManager::Instance().SetAutoRun(true);
    }

    // Steps of a quarter second add up exactly.
    static void Step(int steps = 1, float dt = 0.25f) {
        for (int i = 0; i < steps; ++i) TweenManager::Instance().Update(dt, dt);
    }
    static Tween FloatTo(float& value, float to, float duration) {
        return Tweens::To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, to,
                                 duration);
    }
};

}  // namespace tt::test
