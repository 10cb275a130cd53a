#pragma once
// The process's own vitals, as a phone's vitals report them: frame times, main-thread time spent
// in named kinds of work (saves), start-up milestones measured from the start of the process, and
// the peak resident memory. The engine records the frames and writes the report at quit when the
// program was started with --stats FILE; anything may add work or milestones. Main thread only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tt::vitals {

// Frames longer than this are slow, longer than kFrozenFrameMs frozen.
inline constexpr double kSlowFrameMs = 16;
inline constexpr double kFrozenFrameMs = 700;

// Milliseconds since the kernel started this process (before the program's own start-up code).
double SinceProcessStartMs();

// The first time a milestone is reached (with the resident memory then); later marks of the same
// name are ignored.
void Mark(std::string_view milestone);
// Main-thread time of one piece of work of a kind ("save", "save_wait").
void AddWork(std::string_view kind, double ms);
// SDL draw calls made by the frame being drawn, and the draws (sprites, images, texts) they
// carried (the drawing layers add theirs).
void CountDrawCalls(int calls, int draws);
// The main thread's time for one frame; a drawn frame takes the draw calls counted since the last.
void AddFrame(double ms, bool drawn);

// Peak resident set size of the process in kilobytes (0 where the system does not tell).
std::int64_t PeakRssKb();

// The report as JSON text: frames and the frame-time distribution (median, p90, p99, max), slow
// and frozen counts, draw calls per drawn frame, work by kind (count, total, longest), milestones,
// peak RSS.
std::string ReportJson();
// Writes ReportJson to the file (atomically); false, logged, when it cannot be written.
bool WriteReport(const std::filesystem::path& file);

// Forgets everything recorded (tests).
void ResetForTests();

// Adds the main-thread time of its scope as work of a kind.
class WorkTimer {
public:
    explicit WorkTimer(std::string_view kind);
    ~WorkTimer();
    WorkTimer(const WorkTimer&) = delete;
    WorkTimer& operator=(const WorkTimer&) = delete;

private:
    std::string_view kind_;
    double startMs_;
};

}  // namespace tt::vitals
