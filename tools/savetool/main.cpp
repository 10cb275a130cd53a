// savetool: looks inside a save file and writes one.
//   savetool decode FILE [--raw]          prints the file's JSON (indented, or as stored with --raw)
//   savetool encode JSON FILE             writes FILE from the JSON file JSON ("-" reads standard input)
// Options: --settings FILE (keys from that settings file), --key TEXT (this key instead),
//          --prefix mn|pl (when FILE's name does not start with sav_mn or sav_pl).
// The key is chosen by the file's prefix, as the game does. When a file cannot be read the message
// names the layer that failed: file, Base64, cipher, zip or JSON.
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/JsonLimits.h"
#include "gamecore/saves/BlowfishProcessor.h"
#include "gamecore/saves/DeviceFileWorker.h"
#include "gamecore/saves/SaveZip.h"
#include "gamecore/settings/GameSettings.h"

namespace {

namespace fs = std::filesystem;
using tt::Bytes;

constexpr const char* kUsage =
    "usage: savetool decode FILE [--raw] [--settings FILE] [--key TEXT] [--prefix mn|pl]\n"
    "       savetool encode JSON FILE [--settings FILE] [--key TEXT] [--prefix mn|pl]\n";

// A file or its content could not be handled: main prints the message and returns 1. Wrong usage
// is thrown as std::invalid_argument instead, which is not a runtime_error, so the two do not mix;
// it prints the usage and returns 2.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Options {
    // The command itself is positional[0], so decode expects 2 entries and encode 3.
    std::vector<std::string> positional;
    std::optional<std::string> settingsFile, key, prefix;
    bool raw = false;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves the loop's i past it, so it is not parsed again. It is
        // taken as it stands: in --key --raw the key is the text --raw.
        auto value = [&](std::optional<std::string>& out) {
            if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
            out = argv[++i];
        };
        if (arg == "--settings") {
            value(options.settingsFile);
        } else if (arg == "--key") {
            value(options.key);
        } else if (arg == "--prefix") {
            value(options.prefix);
        } else if (arg == "--raw") {
            options.raw = true;
        } else if (arg.starts_with("--")) {
            throw std::invalid_argument("unknown option " + arg);
        } else {
            // A lone - lands here, since it does not start with two dashes, and Encode reads it as
            // standard input.
            options.positional.push_back(arg);
        }
    }
    return options;
}

// "sav_pl.bin", "sav_pl.bak", "sav_pl.broken-....bin" all belong to the "pl" save.
std::string PrefixOf(const fs::path& file, const Options& options) {
    if (options.prefix) return *options.prefix;
    const std::string name = file.filename().string();
    // The dot after the prefix, or the end of the name, is required: sav_pl.bak gives pl, while
    // sav_player.bin matches neither and asks for --prefix.
    for (const char* prefix : {"mn", "pl"})
        if (name.starts_with(std::string("sav_") + prefix + ".") || name == std::string("sav_") + prefix)
            return prefix;
    throw std::invalid_argument(
        fmt::format("{}: cannot tell the save from the file name (sav_mn... or sav_pl...); give --prefix",
                    file.string()));
}

// The settings are loaded even when --key is given, because the initialisation vector comes from
// them; --key replaces just the key chosen by prefix.
tt::BlowfishProcessor Cipher(const std::string& prefix, const Options& options) {
    const tt::GameSettings settings = tt::GameSettings::Load(
        options.settingsFile ? std::optional<fs::path>(*options.settingsFile) : std::nullopt);
    const std::string key = options.key ? *options.key : settings.saves.KeyForPrefix(prefix);
    return tt::BlowfishProcessor(key, settings.saves.IvBytes());
}

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure(fmt::format("file: cannot open {}", path.string()));
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Peels the layers one by one so that a failure can be blamed on the right one.
std::string DecodeLayers(const Bytes& stored, const tt::BlowfishProcessor& cipher,
                         const std::string& prefix) {
    if (stored.empty()) throw Failure("file: the file is empty");
    // Text that is not Base64 is tried as raw cipher text. The notice goes to standard error, so
    // standard output still holds nothing but the JSON.
    std::optional<Bytes> cipherText = tt::BlowfishProcessor::DecodeBase64(stored);
    if (!cipherText) {
        std::cerr << "savetool: Base64: the file is not Base64 text; reading it as raw cipher text\n";
        cipherText = stored;
    }
    Bytes archive;
    // Errors from the cipher and the zip become Failure, the type Decode catches to put the file's
    // path in front of the message.
    try {
        archive = cipher.Decipher(*cipherText);
    } catch (const std::exception& e) {
        throw Failure(e.what());
    }
    std::string json;
    try {
        // The archive must hold an entry named after the prefix, such as pl.json, so the prefix
        // matters here as well as for the key. A wrong key may not show until this step, when the
        // deciphered bytes turn out not to be a zip.
        json = tt::save_zip::Unpack(archive, prefix + ".json");
    } catch (const std::exception& e) {
        throw Failure(fmt::format("{} (a wrong key gives this too)", e.what()));
    }
    return json;
}

int Decode(const Options& options) {
    if (options.positional.size() != 2) throw std::invalid_argument("decode takes one FILE");
    const fs::path file = options.positional[1];
    const std::string prefix = PrefixOf(file, options);
    std::string text;
    try {
        text = DecodeLayers(ReadFile(file), Cipher(prefix, options), prefix);
    } catch (const Failure& e) {
        throw Failure(fmt::format("{}: {}", file.string(), e.what()));
    }
    // Leaves before the JSON checks, so a save whose text does not parse can still be looked at.
    if (options.raw) {
        std::cout << text << "\n";
        return 0;
    }
    nlohmann::ordered_json json;
    // Nesting is checked on the text, before the parser builds anything from it; an empty result
    // means no problem. ordered_json keeps the members in the order of the save, where the plain
    // json type would sort them by name.
    if (const std::string deep = tt::json_limits::DepthProblem(text); !deep.empty())
        throw Failure(
            fmt::format("{}: JSON: the entry {}.json is not valid JSON: {}", file.string(), prefix, deep));
    try {
        json = nlohmann::ordered_json::parse(text);
    } catch (const std::exception& e) {
        throw Failure(fmt::format("{}: JSON: the entry {}.json is not valid JSON: {}", file.string(), prefix,
                                  e.what()));
    }
    std::cout << json.dump(2) << "\n";
    return 0;
}

// Builds a save in the opposite order to DecodeLayers: checked JSON, zip, then cipher. The prefix
// comes from FILE, not from the JSON's name, so sav_pl.bin selects the pl key and the entry
// pl.json.
int Encode(const Options& options) {
    if (options.positional.size() != 3) throw std::invalid_argument("encode takes JSON and FILE");
    const std::string source = options.positional[1];
    const fs::path file = options.positional[2];
    const std::string prefix = PrefixOf(file, options);
    std::string text;
    if (source == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        const Bytes bytes = ReadFile(source);
        text.assign(bytes.begin(), bytes.end());
    }
    nlohmann::ordered_json json;
    // The text is checked and parsed in full before anything is written, so bad input leaves an
    // existing save untouched.
    if (const std::string deep = tt::json_limits::DepthProblem(text); !deep.empty())
        throw Failure(fmt::format("JSON: {} is not valid JSON: {}", source, deep));
    try {
        json = nlohmann::ordered_json::parse(text);
    } catch (const std::exception& e) {
        throw Failure(fmt::format("JSON: {} is not valid JSON: {}", source, e.what()));
    }
    if (!json.is_object())
        throw Failure(fmt::format("JSON: {} must hold one object (a member per save group)", source));
    // Written as the game writes it: compact, members in their order.
    const std::string compact = json.dump();
    tt::BlowfishProcessor cipher = Cipher(prefix, options);
    const Bytes stored = cipher.Encode(tt::save_zip::Pack(prefix + ".json", compact));
    // Through the game's own file stage: the old file becomes the backup, the write is atomic.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // The worker is given a prefix and a folder, not a file name, so it is used when FILE has
    // exactly the name expected for them. With --prefix pl, sav_pl.bin goes through it, while
    // copy.bin or sav_pl.bak is written atomically at its own path.
    const std::string expected = "sav_" + prefix + ".bin";
    if (file.filename() == expected) {
        tt::DeviceFileWorker worker(prefix, folder);
        if (!worker.SaveBytes(stored, compact, tt::WriteDurability::kNameSynced))
            throw Failure(fmt::format("file: cannot write {}", file.string()));
    } else if (const std::string failure = tt::WriteFileAtomically(
                   file, std::string_view(reinterpret_cast<const char*>(stored.data()), stored.size()));
               !failure.empty()) {
        throw Failure(fmt::format("file: {}", failure));
    }
    return 0;
}

}  // namespace

// The invalid_argument handler must come before the std::exception one, which would otherwise take
// usage errors too and return 1.
int main(int argc, char** argv) {
    try {
        const Options options = ParseOptions(argc, argv);
        if (options.positional.empty()) throw std::invalid_argument("no command");
        if (options.positional[0] == "decode") return Decode(options);
        if (options.positional[0] == "encode") return Encode(options);
        throw std::invalid_argument("unknown command " + options.positional[0]);
    } catch (const std::invalid_argument& e) {
        std::cerr << "savetool: " << e.what() << "\n" << kUsage;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "savetool: " << e.what() << "\n";
        return 1;
    }
}
