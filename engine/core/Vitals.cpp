/*
 * Collects frame times, draw counts, timed work and milestones in one Record and turns them into a
 * JSON report. Draw calls gather in per-frame counters until AddFrame files them, while WorkTimer
 * feeds AddWork when its scope ends. Times come from the monotonic clock, and memory figures and
 * the process start from /proc. The Record has no lock, so recording and reporting belong on one
 * thread.
 */
#include "engine/core/Vitals.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace tt::vitals {
namespace {

struct Work {
    std::uint64_t count = 0;
    double totalMs = 0;
    double maxMs = 0;
};

// drawCalls and draws grow together, one entry per drawn frame, while frameMs also has an entry
// for each undrawn one. frameDrawCalls and frameDraws are the running counts of the frame in
// progress.
struct Record {
    std::vector<float> frameMs;
    std::vector<int> drawCalls;
    std::vector<int> draws;
    // std::less<> lets AddWork look a kind up by string_view without building a string.
    std::map<std::string, Work, std::less<>> work;
    struct Milestone {
        std::string name;
        double ms = 0;
        std::int64_t rssKb = 0;
    };
    std::vector<Milestone> milestones;
    int frameDrawCalls = 0;
    int frameDraws = 0;
};

// Built on first use, so recording works even from another file's static initialisers.
Record& Recorded() {
    static Record record;
    return record;
}

double MonotonicMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The process's start on the monotonic clock. The kernel keeps it in clock ticks since boot
// (field 22 of /proc/self/stat); where that cannot be read, the first use stands in for it.
double ProcessStartMs() {
    // The lambda runs once; later calls return the same start, which keeps all milestones on one
    // scale.
    static const double start = [] {
        // Both clocks are needed: the boot clock counts time spent suspended, as the kernel's
        // start figure does, while the monotonic clock does not.
        const double sinceBoot = MonotonicMs(CLOCK_BOOTTIME);
        const double now = MonotonicMs(CLOCK_MONOTONIC);
        std::ifstream in("/proc/self/stat");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The command name (field 2) may hold spaces; the fields after it are plain numbers.
        const auto close = text.rfind(')');
        if (close == std::string::npos) return now;
        // Skips the parenthesis and the space after it, so reading begins at field 3.
        std::istringstream fields(text.substr(close + 2));
        std::string field;
        // The empty body discards fields 3 to 21, leaving field 22 as the next to be read.
        for (int i = 3; i < 22 && fields >> field; ++i) {
        }
        long long ticks = 0;
        if (!(fields >> ticks)) return now;
        const double startSinceBoot =
            static_cast<double>(ticks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
        // Subtracts the process's age from now: at 100 ticks a second, 4800 ticks mean a start
        // 48000 ms after boot; with sinceBoot at 50000 the age is 2000, so a monotonic now of
        // 40000 gives 38000.
        return now - (sinceBoot - startSinceBoot);
    }();
    return start;
}

// Taken while the program's static objects are built, so that the start is known early.
[[maybe_unused]] const double kStartAtLoad = ProcessStartMs();

// A memory figure of /proc/self/status ("VmRSS:", "VmHWM:") in kilobytes; 0 when unknown.
std::int64_t StatusKb(std::string_view field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        // rfind from position 0 matches only at the start of the line. stoll then skips the blanks
        // before the number and stops at the unit after it.
        if (line.rfind(field, 0) == 0) return std::stoll(line.substr(field.size()));
    }
    return 0;
}

// Takes the nearest element without interpolating, and needs its input in ascending order. For 200
// values and a share of 0.99, 0.99 * 199 = 197.01 picks index 197.
double Percentile(std::vector<float> sorted, double share) {
    if (sorted.empty()) return 0;
    const auto index = static_cast<std::size_t>(std::llround(share * static_cast<double>(sorted.size() - 1)));
    return sorted[std::min(index, sorted.size() - 1)];
}

double Round(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

}  // namespace

double SinceProcessStartMs() {
    return MonotonicMs(CLOCK_MONOTONIC) - ProcessStartMs();
}

void Mark(std::string_view milestone) {
    auto& milestones = Recorded().milestones;
    // Checked before anything is measured, so a repeated mark keeps the first figures and does not
    // read /proc again.
    const bool known = std::any_of(milestones.begin(), milestones.end(),
                                   [milestone](const auto& m) { return m.name == milestone; });
    if (!known) milestones.push_back({std::string(milestone), SinceProcessStartMs(), StatusKb("VmRSS:")});
}

void AddWork(std::string_view kind, double ms) {
    auto& work = Recorded().work;
    auto it = work.find(kind);
    if (it == work.end()) it = work.emplace(std::string(kind), Work{}).first;
    ++it->second.count;
    it->second.totalMs += ms;
    it->second.maxMs = std::max(it->second.maxMs, ms);
}

void CountDrawCalls(int calls, int draws) {
    Recorded().frameDrawCalls += calls;
    Recorded().frameDraws += draws;
}

void AddFrame(double ms, bool drawn) {
    Record& record = Recorded();
    record.frameMs.push_back(static_cast<float>(ms));
    if (drawn) {
        record.drawCalls.push_back(record.frameDrawCalls);
        record.draws.push_back(record.frameDraws);
    }
    // Cleared after undrawn frames too, so their counts do not spill into the next drawn frame.
    record.frameDrawCalls = 0;
    record.frameDraws = 0;
}

std::int64_t PeakRssKb() {
    return StatusKb("VmHWM:");
}

std::string ReportJson() {
    const Record& record = Recorded();
    nlohmann::ordered_json report;
    // Sorts a copy, which leaves the recorded frames in the order they came.
    std::vector<float> sorted = record.frameMs;
    std::sort(sorted.begin(), sorted.end());
    report["frames"] = sorted.size();
    report["frame_ms"] = {{"median", Round(Percentile(sorted, 0.5))},
                          {"p90", Round(Percentile(sorted, 0.9))},
                          {"p99", Round(Percentile(sorted, 0.99))},
                          {"max", Round(sorted.empty() ? 0.0 : sorted.back())}};
    // The comparison is strict, so a frame of exactly 16 ms is not slow. A frozen frame counts as
    // slow as well.
    report["slow_frames"] =
        std::count_if(sorted.begin(), sorted.end(), [](float ms) { return ms > kSlowFrameMs; });
    report["frozen_frames"] =
        std::count_if(sorted.begin(), sorted.end(), [](float ms) { return ms > kFrozenFrameMs; });
    const auto spread = [](std::vector<int> counts) {
        std::sort(counts.begin(), counts.end());
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        out["drawn_frames"] = counts.size();
        // For an even number of frames this is the upper of the two middle values: 2, 4, 6, 8
        // gives 6.
        out["median"] = counts[counts.size() / 2];
        out["max"] = counts.back();
        return out;
    };
    // spread reads the last element and so must not get an empty list. Testing drawCalls covers
    // draws too, since AddFrame appends to both.
    if (!record.drawCalls.empty()) {
        report["draw_calls_per_frame"] = spread(record.drawCalls);
        report["draws_per_frame"] = spread(record.draws);
    }
    nlohmann::ordered_json work = nlohmann::ordered_json::object();
    for (const auto& [kind, w] : record.work)
        work[kind] = {{"count", w.count}, {"total_ms", Round(w.totalMs)}, {"max_ms", Round(w.maxMs)}};
    report["main_thread_work"] = work;
    nlohmann::ordered_json milestones = nlohmann::ordered_json::object();
    nlohmann::ordered_json memory = nlohmann::ordered_json::object();
    for (const auto& m : record.milestones) {
        milestones[m.name] = Round(m.ms);
        memory[m.name] = m.rssKb;
    }
    report["milestones_ms"] = milestones;
    report["milestones_rss_kb"] = memory;
    report["peak_rss_kb"] = PeakRssKb();
    return report.dump(2) + "\n";
}

bool WriteReport(const std::filesystem::path& file) {
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (const std::string failure = WriteFileAtomically(file, ReportJson()); !failure.empty()) {
        log::Error("stats not written: {}", failure);
        return false;
    }
    return true;
}

// The process start is kept, as it lives outside the Record; later milestones still count from it.
void ResetForTests() {
    Recorded() = Record{};
}

// kind_ is only a view, so the text must outlive the timer, as a string literal does. When timers
// nest, the inner time is counted in both.
WorkTimer::WorkTimer(std::string_view kind) : kind_(kind), startMs_(MonotonicMs(CLOCK_MONOTONIC)) {}

WorkTimer::~WorkTimer() {
    AddWork(kind_, MonotonicMs(CLOCK_MONOTONIC) - startMs_);
}

}  // namespace tt::vitals
