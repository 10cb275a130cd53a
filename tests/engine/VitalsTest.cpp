/*
 * Feeds a known set of frames, work times and marks into the process-wide vitals counters, then
 * checks each figure of the JSON report against values worked out by hand.
 */
#include "engine/core/Vitals.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tt {
namespace {

TEST(Vitals, ReportHasTheFrameDistributionSlowAndFrozenFramesWorkAndMilestones) {
    vitals::ResetForTests();
    // 100 frames of 1..100 ms; the drawn ones made 3 draw calls each.
    for (int ms = 1; ms <= 100; ++ms) {
        const bool drawn = ms % 2 == 0;
        // Counted before AddFrame, which closes the frame these calls belong to.
        if (drawn) vitals::CountDrawCalls(3, 30);
        vitals::AddFrame(ms, drawn);
    }
    vitals::AddFrame(800, false);
    vitals::AddWork("save", 1.5);
    vitals::AddWork("save", 0.5);
    vitals::Mark("first_frame");
    vitals::Mark("first_frame");  // the first mark stays
    const auto report = nlohmann::json::parse(vitals::ReportJson());
    // The report is already a parsed copy, so the shared counters can be cleared before the
    // checks.
    vitals::ResetForTests();

    EXPECT_EQ(report["frames"], 101);
    // Sorted, the 101 times are 1..100 and 800: index 50 holds 51, index 90 holds 91 and index 99
    // holds 100.
    EXPECT_EQ(report["frame_ms"]["median"], 51);
    EXPECT_EQ(report["frame_ms"]["p90"], 91);
    EXPECT_EQ(report["frame_ms"]["p99"], 100);
    EXPECT_EQ(report["frame_ms"]["max"], 800);
    EXPECT_EQ(report["slow_frames"], 101 - 16);  // over 16 ms
    EXPECT_EQ(report["frozen_frames"], 1);       // over 700 ms
    EXPECT_EQ(report["draw_calls_per_frame"]["drawn_frames"], 50);
    EXPECT_EQ(report["draw_calls_per_frame"]["max"], 3);
    EXPECT_EQ(report["draws_per_frame"]["median"], 30);
    EXPECT_EQ(report["main_thread_work"]["save"]["count"], 2);
    EXPECT_EQ(report["main_thread_work"]["save"]["total_ms"], 2.0);
    EXPECT_EQ(report["main_thread_work"]["save"]["max_ms"], 1.5);
    EXPECT_EQ(report["milestones_ms"].size(), 1u);
    EXPECT_GT(report["milestones_ms"]["first_frame"].get<double>(), 0);
    EXPECT_GT(report["peak_rss_kb"].get<long>(), 0);
}

}  // namespace
}  // namespace tt
