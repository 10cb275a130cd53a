// locgen: generates the game's locations and level records, and checks what ships.
//   locgen generate [--worlds N] [--levels N] [--seed S]    the worlds, the test level, movement records
//   locgen curve --out FILE.png                             checks, then plots the effort curve
//   locgen location --theme T --seed S --difficulty D --out FILE [--variant V]
//   locgen --check                                          validates every shipped location and level
//   locgen view LOCATION --out FILE                         the location with engine components only
// Common: --assets DIR (source assets), --sprites DIR (baked atlases), --catalogue FILE.
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tools/bake-art/Catalogue.h"
#include "tools/locgen/LevelParams.h"
#include "tools/locgen/LocationCheck.h"
#include "tools/locgen/LocationGenerator.h"
#include "tools/locgen/LocationTemplate.h"
#include "tools/locgen/World.h"

namespace {

using namespace tt::locgen;
namespace fs = std::filesystem;

// The folders default to paths fixed when the tool is built, and the seed and counts to the
// constants the generator itself defaults to. One seed field serves both generate and location.
struct Options {
    std::string command;
    fs::path assets = TT_ASSETS_DIR;
    fs::path sprites = TT_GENERATED_ASSETS_DIR;
    // Built from the default assets folder: giving --assets does not move it, so another catalogue
    // needs --catalogue too.
    fs::path catalogue = fs::path(TT_ASSETS_DIR) / "art/catalogue.json";
    fs::path out;
    std::string theme;
    fs::path input;
    std::uint64_t seed = kWorldSeed;
    // Used by the location command alone; generate derives the difficulty from the level's number.
    float difficulty = 0.3f;
    int variant = 0;
    int levels = kWorldLevels;
    int worlds = kWorlds;
};

void Usage() {
    std::fprintf(
        stderr,
        "usage: locgen --check | curve --out FILE.png | generate [--worlds N] [--levels N] [--seed S] |\n"
        "       location --theme T --seed S --difficulty D --out FILE [--variant V] |\n"
        "       view LOCATION --out FILE\n"
        "       common: [--assets DIR] [--sprites DIR] [--catalogue FILE]\n");
}

// Options may come in any order and before or after the command; a repeated one overwrites the
// earlier value. A number that cannot be read throws from the standard conversion, which main
// reports like an unknown option.
Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves the loop's own index forward, so the value is not read again as an option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
            return argv[++i];
        };
        // The view branch takes the argument after it as the input. With nothing after it, the
        // word falls through to the unknown-option error.
        if (a == "--check")
            o.command = "check";
        else if (a == "generate" || a == "location" || a == "curve")
            o.command = a;
        else if (a == "view" && i + 1 < argc)
            o.command = a, o.input = argv[++i];
        else if (a == "--assets")
            o.assets = value();
        else if (a == "--sprites")
            o.sprites = value();
        else if (a == "--catalogue")
            o.catalogue = value();
        else if (a == "--out")
            o.out = value();
        else if (a == "--theme")
            o.theme = value();
        else if (a == "--seed")
            o.seed = std::stoull(value());
        else if (a == "--difficulty")
            o.difficulty = std::stof(value());
        else if (a == "--variant")
            o.variant = std::stoi(value());
        else if (a == "--levels")
            o.levels = std::stoi(value());
        else if (a == "--worlds")
            o.worlds = std::stoi(value());
        else
            throw std::invalid_argument("unknown option " + a);
    }
    if (o.command.empty()) throw std::invalid_argument("say --check, generate or location");
    return o;
}

// Returns 0 when the command has done its work; each failure leaves as an exception for main to
// turn into an exit code.
int Run(const Options& o) {
    // Handled before the catalogue and sprites are loaded, since it needs neither.
    if (o.command == "view") {
        if (o.out.empty()) throw std::invalid_argument("view needs --out");
        std::ifstream in(o.input);
        if (!in) throw std::runtime_error("cannot open " + o.input.string());
        std::stringstream text;
        // Read whole before the output is opened, because opening empties that file.
        text << in.rdbuf();
        std::ofstream out(o.out);
        out << ViewOnlyTemplate(text.str(), o.input.string());
        if (!out) throw std::runtime_error("cannot write " + o.out.string());
        return 0;
    }
    const tt::art::Catalogue catalogue = tt::art::LoadCatalogue(o.catalogue);
    SpriteBook sprites(o.sprites);
    if (o.command == "check" || o.command == "curve") {
        // Asked before the check, so a missing option is reported without first going through
        // every level.
        if (o.command == "curve" && o.out.empty()) throw std::invalid_argument("curve needs --out");
        const CheckReport report = CheckWorld(catalogue, sprites, o.assets);
        // The plot is drawn from a report that passed: a fault has already thrown out of
        // CheckWorld.
        if (o.command == "curve") {
            DrawCurve(report.curve, o.out);
            std::printf("locgen: the effort curve of %d levels is in %s\n", report.levels,
                        o.out.string().c_str());
            return 0;
        }
        std::fputs(report.table.c_str(), stdout);
        std::printf("locgen --check: %d worlds, %d levels and the test level, %d hidden objects: all good\n",
                    report.worlds, report.levels, report.objects);
        return 0;
    }
    if (o.command == "generate") {
        // The braces fill GenerateOptions by position, so this order must follow the order of its
        // fields.
        GenerateWorld(catalogue, sprites, {o.assets, o.worlds, o.levels, o.seed});
        return 0;
    }
    if (o.theme.empty() || o.out.empty()) throw std::invalid_argument("location needs --theme and --out");
    // One try with the seed as given, without the mixing and retries of generate, so a world's
    // seed does not reproduce one of its levels here. Start points and clouds are not added
    // either.
    LocationPlan plan = GenerateLocation(catalogue, sprites, o.theme, o.variant, o.seed,
                                         ParamsForDifficulty(o.difficulty, 0));
    // The name comes from the output file: rooms/attic.json gives "attic".
    plan.name = o.out.stem().string();
    std::ofstream out(o.out);
    out << WriteLocationTemplate(plan);
    if (!out) throw std::runtime_error("cannot write " + o.out.string());
    std::printf("locgen: %s: %zu objects, %zu goals\n", o.out.string().c_str(), plan.objects.size(),
                plan.goals.size());
    return 0;
}

}  // namespace

// Exit codes: 0 for success, 2 with the usage text for arguments Parse refuses, 1 for a failed
// check or any other error. An option that Run finds missing falls under 1.
int main(int argc, char** argv) {
    Options options;
    try {
        options = Parse(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "locgen: %s\n", e.what());
        Usage();
        return 2;
    }
    try {
        return Run(options);
    } catch (const CheckFault& e) {
        std::fprintf(stderr, "locgen --check: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "locgen: %s\n", e.what());
        return 1;
    }
}
