/*
 * Builds the settings by laying JSON files over the built-in values: first the defaults, then the
 * optional overrides. Each overlay parses the text, copies the members it names through a table of
 * dotted paths and typed pointers, warns about the rest and validates the merged result. This
 * happens on a copy that replaces the settings only at the end, so a SettingsError leaves them as
 * they were. Validation runs after each file, so the defaults must already supply valid save keys
 * and an iv.
 */
#include "gamecore/settings/GameSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>
#include <vector>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

namespace tt {
namespace {

using nlohmann::json;

// Blowfish takes keys of 8 to 56 bytes.
constexpr std::size_t kMinKeyLength = 8;
constexpr std::size_t kMaxKeyLength = 56;
// Enough of a parser's message to show where it stopped; its copy of a bad token is cut there.
constexpr std::size_t kShownError = 160;

using Target = std::variant<std::string*, std::int64_t*>;

// The pointer type in `target` also decides which JSON type Apply accepts: a string or a whole
// number. The pointer leads into a GameSettings object that must outlive the Field.
struct Field {
    std::string path;  // dotted, e.g. "saves.menuKey"
    Target target;
};

// The one list of members a file may set. A new setting needs an entry here to be read and to
// escape WarnUnknown; limits on its value go into Validate separately.
std::vector<Field> Fields(GameSettings& s) {
    return {
        {"saves.menuKey", &s.saves.menuKey},
        {"saves.playerKey", &s.saves.playerKey},
        {"saves.iv", &s.saves.iv},
        {"services.remoteConfig.url", &s.services.remoteConfig.url},
        {"services.database.url", &s.services.database.url},
        {"services.time.url", &s.services.time.url},
        {"services.time.secret", &s.services.time.secret},
        {"services.time.timeoutMs", &s.services.time.timeoutMs},
        {"services.analytics.url", &s.services.analytics.url},
        {"services.store.url", &s.services.store.url},
        {"services.store.publicKey", &s.services.store.publicKey},
        {"services.store.rustoreCurrencyCode", &s.services.store.rustoreCurrencyCode},
        {"services.store.timeoutMs", &s.services.store.timeoutMs},
        {"services.analytics.secret", &s.services.analytics.secret},
        {"services.crash.url", &s.services.crash.url},
        {"services.ads.url", &s.services.ads.url},
        {"log.level", &s.logLevel},
    };
}

// "services.time.url" gives "services", "time", "url".
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream stream(path);
    for (std::string part; std::getline(stream, part, '.');) parts.push_back(part);
    return parts;
}

// Never returns, so the checks that call it can simply carry on afterwards as if the value were
// good.
[[noreturn]] void Fail(const std::string& source, const std::string& field, const std::string& problem) {
    throw SettingsError(fmt::format("settings {}: {}: {}", source, field, problem));
}

// Copies one member into its target when the file names it; every object on the way must be an
// object and the member must have the target's type.
void Apply(const json& root, const std::string& source, const Field& field) {
    const json* node = &root;
    std::string walked;
    // `walked` holds the path already passed, for the error text. With {"services": 5} and the
    // field services.time.url, the first step finds 5 and the second fails, naming "services".
    for (const std::string& part : Split(field.path)) {
        if (!node->is_object()) Fail(source, walked, "expected an object");
        const auto it = node->find(part);
        // An absent member keeps the value of the earlier file. A null is not absent: it fails the
        // type checks.
        if (it == node->end()) return;
        node = &*it;
        walked += walked.empty() ? part : "." + part;
    }
    if (auto* text = std::get_if<std::string*>(&field.target)) {
        if (!node->is_string()) Fail(source, field.path, "expected a text");
        // A line break in an address or key would split the log line that shows it.
        const std::string& value = node->get_ref<const std::string&>();
        // Without the cast, bytes from 0x80 up are negative where char is signed, and UTF-8 text
        // would count as control characters.
        if (std::any_of(value.begin(), value.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
            Fail(source, field.path, "control characters (line breaks, tabs) are not allowed");
        **text = value;
    } else {
        // A number written with a fraction, such as 8000.0, is refused too: the parser stores it
        // as floating point.
        if (!node->is_number_integer()) Fail(source, field.path, "expected a whole number");
        *std::get<std::int64_t*>(field.target) = node->get<std::int64_t>();
    }
}

// Members no field knows are most likely typing mistakes: say so, but keep going.
void WarnUnknown(const json& node, const std::string& path, const std::string& source,
                 const std::vector<Field>& fields) {
    // Ends the recursion at plain values and arrays.
    if (!node.is_object()) return;
    for (const auto& [name, value] : node.items()) {
        const std::string child = path.empty() ? name : path + "." + name;
        // A member is known if it is a field or an object on the way to one. The added dot makes
        // it match whole names: "log" leads to "log.level", but "services.tim" does not lead to
        // "services.time.url".
        const bool known = std::any_of(fields.begin(), fields.end(), [&](const Field& f) {
            return f.path == child || f.path.starts_with(child + ".");
        });
        if (!known) {
            // The members inside an unknown object are not visited, so it gives a single warning.
            log::Warning("settings {}: unknown member {} ignored", source, child);
        } else {
            WarnUnknown(value, child, source, fields);
        }
    }
}

// Bytes from 0x80 up fail whether char is signed (below 0x20) or unsigned (above 0x7e).
bool IsPrintableAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Only ASCII passes, so the number of characters equals the number of key bytes that the limits
// are about.
void CheckKey(const std::string& key, const std::string& source, const char* field) {
    if (key.size() < kMinKeyLength || key.size() > kMaxKeyLength || !IsPrintableAscii(key))
        Fail(source, field,
             fmt::format("expected {} to {} printable ASCII characters", kMinKeyLength, kMaxKeyLength));
}

void CheckUrl(const std::string& url, const std::string& source, const char* field) {
    if (!url.empty() && !url.starts_with("https://") && !url.starts_with("http://"))
        Fail(source, field, "expected an http:// or https:// address, or nothing (service off)");
}

// Values are checked after every file, so a bad value is blamed on the file that set it.
void Validate(const GameSettings& s, const std::string& source) {
    // Stops at the first problem found, so a file with several bad values reports them one at a
    // time.
    CheckKey(s.saves.menuKey, source, "saves.menuKey");
    CheckKey(s.saves.playerKey, source, "saves.playerKey");
    // Two digits make one byte, so 16 give the eight bytes of IvBytes; upper and lower case both
    // pass.
    if (s.saves.iv.size() != 16 || !std::all_of(s.saves.iv.begin(), s.saves.iv.end(), IsHexDigit))
        Fail(source, "saves.iv", "expected 16 hex digits");
    CheckUrl(s.services.remoteConfig.url, source, "services.remoteConfig.url");
    CheckUrl(s.services.database.url, source, "services.database.url");
    CheckUrl(s.services.time.url, source, "services.time.url");
    CheckUrl(s.services.analytics.url, source, "services.analytics.url");
    CheckUrl(s.services.crash.url, source, "services.crash.url");
    CheckUrl(s.services.ads.url, source, "services.ads.url");
    if (s.services.time.timeoutMs <= 0) Fail(source, "services.time.timeoutMs", "expected a positive number");
    CheckUrl(s.services.store.url, source, "services.store.url");
    if (s.services.store.timeoutMs <= 0)
        Fail(source, "services.store.timeoutMs", "expected a positive number");
    if (s.logLevel != "info" && s.logLevel != "warning" && s.logLevel != "error")
        Fail(source, "log.level", "expected \"info\", \"warning\" or \"error\"");
}

}  // namespace

// The prefix must match exactly, including case. The result refers to a member of this object and
// is valid only as long as the object is.
const std::string& SaveSettings::KeyForPrefix(std::string_view prefix) const {
    if (prefix == "mn") return menuKey;
    if (prefix == "pl") return playerKey;
    throw SettingsError(fmt::format("no save key for the file prefix \"{}\" (known: mn, pl)", prefix));
}

std::array<std::uint8_t, 8> SaveSettings::IvBytes() const {
    // The members are public, so iv may not have passed Validate. Without this check std::stoi
    // could throw its own exception type instead of SettingsError.
    if (iv.size() != 16 || !std::all_of(iv.begin(), iv.end(), IsHexDigit))
        throw SettingsError("saves.iv: expected 16 hex digits");
    std::array<std::uint8_t, 8> bytes{};
    // Byte i comes from digits 2i and 2i + 1: an iv starting "0aff" gives 0x0a, then 0xff.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(std::stoi(iv.substr(i * 2, 2), nullptr, 16));
    return bytes;
}

std::filesystem::path GameSettings::DefaultPath() {
    return std::filesystem::path(TT_ASSETS_DIR) / "settings" / "default.json";
}

GameSettings GameSettings::Load(const std::optional<std::filesystem::path>& overrides,
                                const std::filesystem::path& defaults) {
    GameSettings settings;
    // The order decides who wins: a member named in both files keeps the value from the overrides.
    settings.Overlay(defaults);
    if (overrides) settings.Overlay(*overrides);
    return settings;
}

void GameSettings::Overlay(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the parser without line ending translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SettingsError(fmt::format("settings {}: cannot open the file", file.string()));
    std::ostringstream text;
    text << in.rdbuf();
    OverlayText(text.str(), file.string());
}

void GameSettings::OverlayText(std::string_view jsonText, const std::string& source) {
    json root;
    // Runs before the parser, so text nested too deeply is refused without being parsed.
    if (const std::string deep = json_limits::DepthProblem(jsonText); !deep.empty())
        throw SettingsError(fmt::format("settings {}: not valid JSON: {}", source, deep));
    // The members open at each moment of the parse, so a number too large for any type (1e400),
    // which the parser itself refuses, is blamed on its field.
    std::vector<std::string> open;
    // Each open object or array has one slot in `open`, and an object's slot holds the key read
    // last. In {"services":{"time":{"timeoutMs":1e400}}} the slots read services, time, timeoutMs
    // when the parser throws. An array's slot stays empty.
    const json::parser_callback_t track = [&open](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start)
            open.emplace_back();
        if ((event == json::parse_event_t::object_end || event == json::parse_event_t::array_end) &&
            !open.empty())
            open.pop_back();
        if (event == json::parse_event_t::key && !open.empty() && parsed.is_string())
            open.back() = parsed.get<std::string>();
        // Returning false would drop the value from the parsed result.
        return true;
    };
    try {
        // out_of_range derives from json::exception, so its handler must come first or the field
        // name would be lost.
        root = json::parse(jsonText, track);
    } catch (const json::out_of_range& e) {
        std::string field;
        // Joins the slots with dots and skips the empty ones of arrays. Nothing is left for a
        // number outside any object, which is reported as "(top level)".
        for (const std::string& name : open) field += field.empty() || name.empty() ? name : "." + name;
        Fail(source, field.empty() ? "(top level)" : field,
             fmt::format("number out of range ({})", json_limits::ShortenText(e.what(), kShownError)));
    } catch (const json::exception& e) {
        throw SettingsError(fmt::format("settings {}: not valid JSON: {}", source,
                                        json_limits::ShortenText(e.what(), kShownError)));
    }
    // Valid JSON can also be an array or a bare value; Apply relies on the root being an object.
    if (!root.is_object()) Fail(source, "(top level)", "expected an object");
    // Apply to a copy so that a failing file changes nothing.
    GameSettings next = *this;
    // The pointers lead into `next`, so Apply writes to the copy and not to this object.
    const std::vector<Field> fields = Fields(next);
    for (const Field& field : fields) Apply(root, source, field);
    // Comes before Validate, so the hint about a mistyped name is logged even if validation then
    // throws.
    WarnUnknown(root, "", source, fields);
    Validate(next, source);
    *this = next;
}

}  // namespace tt
