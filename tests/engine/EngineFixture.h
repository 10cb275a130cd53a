/*
 * Gives engine tests a known global state and probes for what happened in it. Scenes, dispatched
 * work and the clock are reached through static calls, so one test could leak into the next
 * without the reset on both sides. Tests then step frames by hand and compare collected log lines
 * or lifecycle calls.
 */
#pragma once
// A clean engine for each test: no scenes, time at zero, fixed 16 ms frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace tt {

class EngineFixture : public ::testing::Test {
protected:
    // A derived fixture that overrides SetUp or TearDown has to call this one too, or the reset is
    // lost.
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }

    static void ResetEngine() {
        SceneManager::Reset();
        MainThreadDispatcher::Clear();
        Time::Reset();
        Time::SetFixedStep(16);
    }

    static void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) World::RunFrame(0);
    }
};

// Collects the error lines logged while it lives.
class ErrorCapture {
public:
    // The sink captures this, so the object must stay where it is until the destructor removes the
    // sink.
    ErrorCapture()
        : sink_(log::AddSink([this](log::Level level, std::string_view line) {
              if (level == log::Level::Error) lines.emplace_back(line);
          })) {}
    ~ErrorCapture() { log::RemoveSink(sink_); }
    std::vector<std::string> lines;

private:
    int sink_;
};

// Writes every lifecycle call as "<name>.<Call>" into a shared journal.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const char* call) { journal_.push_back(name_ + "." + call); }

    // Held by reference: the journal must outlive the component, whose OnDestroy still writes to
    // it.
    std::vector<std::string>& journal_;
    std::string name_;
};

}  // namespace tt
