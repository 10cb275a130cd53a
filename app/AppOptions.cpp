/*
 * Turns the program's arguments into an AppOptions, or into an error text naming what was wrong,
 * and supplies the usage and help texts. ParseAppOptions walks the arguments from left to right,
 * splits each at its first '=' and looks the name up in a table whose entries parse a value and
 * store it. Two options whose rules don't fit the table are handled before the lookup. Parsing
 * stops at the first error, and a repeated option overwrites its earlier value.
 */
#include "app/AppOptions.h"

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/FromChars.h"

namespace tt {
namespace {

// Yields a number only when the whole text is one: "300" gives 300, while "300ms" stops short of
// the end and gives nullopt, as does empty text.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = FromChars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// "720x1280": both sides whole numbers from 1 to 16384.
bool ParseSize(std::string_view text, int& width, int& height) {
    // Splits at the first 'x', so "720x1280" gives "720" and "1280". In "1x2x3" the second part is
    // "2x3", which ParseNumber refuses.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto w = ParseNumber<int>(text.substr(0, x));
    const auto h = ParseNumber<int>(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) return false;
    // Written only once both sides have passed, so a refused size leaves the earlier width and
    // height alone.
    width = *w;
    height = *h;
    return true;
}

// "T,B,L,R" in pixels, none negative.
bool ParseInsets(std::string_view text, SafeAreaInsets& insets) {
    // The order of these pointers is the order of the numbers on the command line. Sides are
    // stored as they are read, so after a false return some may already be changed.
    int* sides[] = {&insets.top, &insets.bottom, &insets.left, &insets.right};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t comma = text.find(',');
        // The first three numbers must be followed by a comma and the fourth must not. "1,2,3"
        // fails at the third, which has no comma; "1,2,3,4,5" fails at the fourth, which still has
        // one.
        if ((i < 3) == (comma == std::string_view::npos)) return false;
        // For the fourth number comma is npos, and substr then takes all the remaining text.
        const auto value = ParseNumber<int>(text.substr(0, comma));
        if (!value || *value < 0) return false;
        *sides[i] = *value;
        text = i < 3 ? text.substr(comma + 1) : std::string_view{};
    }
    return true;
}

// One row of the option table. A null value text also tells ParseAppOptions not to consume the
// next argument, so it must be set for every option that takes a value.
struct Option {
    std::string_view name;
    // Null for a flag; else the meaning of its value, for messages.
    const char* value;
    // Applies the value; false when it is not acceptable.
    std::function<bool(AppOptions&, std::string_view)> apply;
};

// Built on the first call and unchanged afterwards, which keeps the pointers handed out by
// FindOption valid. A row's value text completes both "NAME needs ..." and "... is not ...", so it
// has to read well in each.
const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        {"--help", nullptr, [](AppOptions& o, std::string_view) { return o.help = true; }},
        {"-h", nullptr, [](AppOptions& o, std::string_view) { return o.help = true; }},
        {"--headless", nullptr, [](AppOptions& o, std::string_view) { return o.host.headless = true; }},
        {"--render-all", nullptr, [](AppOptions& o, std::string_view) { return o.host.renderAll = true; }},
        {"--relay-touches", nullptr, [](AppOptions& o, std::string_view) { return o.relayTouches = true; }},
        {"--data-dir", "a folder",
         [](AppOptions& o, std::string_view v) {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--settings", "a file",
         [](AppOptions& o, std::string_view v) {
             o.settings = v;
             return !v.empty();
         }},
        {"--input", "a file",
         [](AppOptions& o, std::string_view v) {
             o.input = v;
             return !v.empty();
         }},
        {"--deep-link", "a link",
         [](AppOptions& o, std::string_view v) {
             o.deepLink = v;
             return !v.empty();
         }},
        {"--stats", "a file",
         [](AppOptions& o, std::string_view v) {
             o.host.statsFile = v;
             return !v.empty();
         }},
        {"--screenshot", "a file",
         [](AppOptions& o, std::string_view v) {
             o.host.screenshot = v;
             return !v.empty();
         }},
        {"--frames", "a whole number of frames from 1",
         [](AppOptions& o, std::string_view v) {
             const auto n = ParseNumber<std::int64_t>(v);
             // Stored before the range check: 0 reaches the options too, but the false return
             // makes ParseAppOptions report an error.
             if (n) o.host.frames = *n;
             return n && *n >= 1;
         }},
        {"--screenshot-every", "a whole number of frames from 1",
         [](AppOptions& o, std::string_view v) {
             const auto n = ParseNumber<int>(v);
             if (n) o.host.screenshotEvery = *n;
             return n && *n >= 1;
         }},
        {"--fixed-dt", "milliseconds above 0 (at most 1000)",
         [](AppOptions& o, std::string_view v) {
             const auto ms = ParseNumber<double>(v);
             if (ms) o.host.fixedDtMs = *ms;
             // Fractions are accepted: 16.67 passes, 0 and 1000.5 do not. A NaN would fail the
             // comparisons as well.
             return ms && *ms > 0 && *ms <= 1000;
         }},
        {"--size", "WIDTHxHEIGHT in pixels, e.g. 720x1280",
         [](AppOptions& o, std::string_view v) { return ParseSize(v, o.host.width, o.host.height); }},
        {"--safe-area", "TOP,BOTTOM,LEFT,RIGHT in pixels",
         [](AppOptions& o, std::string_view v) { return ParseInsets(v, o.host.safeArea); }},
    };
    return options;
}

// Matches the full name, dashes included; abbreviations such as "--frame" find nothing and return
// null.
const Option* FindOption(std::string_view name) {
    for (const Option& option : Options()) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

}  // namespace

AppOptionsResult ParseAppOptions(std::span<const std::string_view> args) {
    AppOptionsResult result;
    AppOptions& o = result.options;
    // Returns a copy of the result, which still holds the options read before the error, so
    // callers must check error first.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Only the first '=' splits, so a link given after "--deep-link=" may contain further
        // ones.
        const std::size_t eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        // Empty text and no text differ here: "--input=" attaches an empty value, which is
        // refused, while "--input" alone takes the next argument.
        const std::optional<std::string_view> attached =
            eq == std::string_view::npos ? std::nullopt : std::optional(arg.substr(eq + 1));

        // --autoplay alone plays to win; --autoplay=lose plays to lose; --autoplay=timeout lets the
        // level time run out and takes the advertisement that adds time; --autoplay=human plays to
        // win at a careful player's pace.
        if (name == "--autoplay") {
            // The mode is read only after '='. In "--autoplay lose" the mode becomes "win" and
            // "lose" is then refused as an unknown option.
            if (!attached) {
                o.autoplay = "win";
            } else if (*attached == "lose" || *attached == "win" || *attached == "timeout" ||
                       *attached == "human") {
                o.autoplay = std::string(*attached);
            } else {
                return fail("--autoplay: unknown mode \"" + std::string(*attached) +
                            "\" (win, lose, timeout or human)");
            }
            continue;
        }
        // Test-only: crash on purpose at a frame, so the crash reporter can be tried end to end.
        if (name == "--crash-at-frame") {
            // A missing value becomes empty text, which fails to parse and so gives the same error
            // as a bad number.
            const std::string_view value = attached ? *attached : (i + 1 < args.size() ? args[++i] : "");
            const auto frame = ParseNumber<std::int64_t>(value);
            // Zero is refused because crashAtFrame uses it to mean off.
            if (!frame || *frame <= 0) return fail("--crash-at-frame needs a frame number above 0");
            o.crashAtFrame = *frame;
            continue;
        }
        const Option* option = FindOption(name);
        if (!option) return fail("unknown option \"" + std::string(arg) + "\"");
        if (!option->value) {
            // Even "--headless=" is refused, since an empty attached value still counts as one.
            if (attached) return fail(std::string(name) + " takes no value");
            option->apply(o, {});
            continue;
        }
        std::string_view value;
        if (attached) {
            value = *attached;
        } else if (i + 1 < args.size()) {
            // Advancing i keeps the value from being read as an option. It is taken whatever it
            // looks like: "--frames --headless" reports "--headless" as a bad frame count.
            value = args[++i];
        } else {
            return fail(std::string(name) + " needs " + option->value);
        }
        if (!option->apply(o, value)) {
            return fail(std::string(name) + ": \"" + std::string(value) + "\" is not " + option->value);
        }
    }
    // Waits until all arguments are read, so --screenshot may come before or after
    // --screenshot-every and still replace this default.
    if (o.host.screenshotEvery > 0 && o.host.screenshot.empty()) o.host.screenshot = "shots/f.png";
    return result;
}

AppOptionsResult ParseAppOptions(int argc, char** argv) {
    // Skips the program name; with argc 0 both ends are argv and the list is empty.
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return ParseAppOptions(std::span<const std::string_view>(args));
}

// Written by hand, not built from the table, so a new option has to be added here and in HelpText
// too. It has no final newline; main adds one after an error.
std::string UsageLine() {
    return "usage: trinket-trove [--headless] [--data-dir DIR] [--settings FILE] [--frames N] [--fixed-dt "
           "MS] "
           "[--screenshot FILE] [--screenshot-every N] [--size WxH] [--safe-area T,B,L,R] [--render-all] "
           "[--autoplay[=lose|timeout|human]] [--relay-touches] [--input FILE] [--deep-link URL] [--stats "
           "FILE] [--help]";
}

// Starts with the usage line and ends with its own newline, as main prints it with fputs. Defaults
// quoted here are plain text and must be kept in step with the code that sets them.
std::string HelpText() {
    return UsageLine() + "\n\n" +
           "  --headless            no window: draw off screen (only the frames written as pictures)\n"
           "  --data-dir DIR        where saves, stored settings and the log live\n"
           "                        (default: $XDG_DATA_HOME/trinket-trove or ~/.local/share/trinket-trove)\n"
           "  --settings FILE       settings read over the defaults (endpoints, keys, log level)\n"
           "  --frames N            quit after N frames, exactly as on a real quit\n"
           "  --fixed-dt MS         every frame lasts MS milliseconds of game time\n"
           "  --screenshot FILE     write the last frame as PNG\n"
           "  --screenshot-every N  also every N frames, numbered beside FILE (FILE_000300.png)\n"
           "  --size WxH            window or off-screen size in pixels (default 720x1280)\n"
           "  --safe-area T,B,L,R   pretend the screen edges have these unsafe margins, in pixels\n"
           "  --render-all          headless: draw every frame\n"
           "  --autoplay[=MODE]     a built-in player taps through screens and levels; MODE win (the\n"
           "                        default), lose, timeout, or human (wins at a careful player's pace)\n"
           "  --relay-touches       with --autoplay: print the touches instead (a browser test sends them)\n"
           "  --input FILE          replay recorded input events\n"
           "  --deep-link URL       open the game through a link (\"trinkettrove://open?starter\")\n"
           "  --stats FILE          at quit, write the run's vitals as JSON: frame times (median, p90,\n"
           "                        p99, max), slow and frozen frames, draw calls, main-thread time in\n"
           "                        saves, start-up milestones from process start, peak memory\n"
           "  --help                this text\n";
}

}  // namespace tt
