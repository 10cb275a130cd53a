/*
 * Turns the JSON text of a score into tracks of notes timed in beats from the start of the loop.
 * The tempo and bar fields are read and checked first, because the parsing of a track needs them
 * to test its bar lines and its total length. A track's text is split into tokens, and a running
 * beat position moves through them, giving each note its start. The inner helpers throw with the
 * bare reason; the token, the track and the score's name are added on the way out, and callers of
 * ParseScore get a std::runtime_error.
 */
#include "tools/bake-music/Score.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace tt::music {
namespace {

// Beat positions are sums of doubles: ten notes of 0.1 add up to slightly less than 1, so an exact
// comparison would reject correct scores.
constexpr double kEpsilon = 1e-6;

// Digits only, so a sign, a space or a decimal point makes it false, as does an empty text.
bool IsWholeNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

double ParseBeats(const std::string& text) {
    std::size_t used = 0;
    double beats = 0;
    try {
        beats = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stod stops at the first character it cannot use, so "1x" leaves used at 1 of 2 and is
    // refused. An empty text passes the size test with 0 and fails because beats is still 0. The
    // negated comparison also catches NaN, which stod accepts.
    if (used != text.size() || !(beats > 0) || beats > 64)
        throw std::invalid_argument(fmt::format("\"{}\" is not a length in beats", text));
    return beats;
}

std::vector<std::string> Tokens(const nlohmann::json& notes) {
    std::string line;
    if (notes.is_string()) {
        line = notes.get<std::string>();
    } else if (notes.is_array()) {
        for (const auto& part : notes) {
            if (!part.is_string()) throw std::invalid_argument("\"notes\" lines must be texts");
            // The space keeps the last token of one line apart from the first of the next; "C4:1"
            // and "D4:1" would otherwise run together.
            line += part.get<std::string>() + " ";
        }
    } else {
        throw std::invalid_argument("\"notes\" must be a text or a list of texts");
    }
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

// A missing key gives the fallback, while a present one must be a JSON integer: 64.0 is refused.
// Both limits are inclusive.
int IntField(const nlohmann::json& track, const char* key, int fallback, int low, int high) {
    if (!track.contains(key)) return fallback;
    const auto& value = track.at(key);
    if (!value.is_number_integer() || value.get<int>() < low || value.get<int>() > high)
        throw std::invalid_argument(
            fmt::format("\"{}\" must be a whole number from {} to {}", key, low, high));
    return value.get<int>();
}

Track ParseTrack(const nlohmann::json& json, const Score& score) {
    Track track;
    track.name = json.value("name", std::string());
    track.program = IntField(json, "program", 0, 0, 127);
    track.percussion = json.value("percussion", false);
    track.velocity = IntField(json, "velocity", 90, 1, 127);
    track.volume = IntField(json, "volume", 100, 0, 127);
    track.pan = IntField(json, "pan", 64, 0, 127);
    const int repeat = IntField(json, "repeat", 1, 1, 64);
    const std::vector<std::string> tokens = Tokens(json.at("notes"));
    const double barBeats = score.beatsPerBar;
    // Runs on through all passes, so a 4-beat line with a repeat of 2 places its first token at
    // beats 0 and 4.
    double beat = 0;
    for (int pass = 0; pass < repeat; ++pass) {
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const std::string& token = tokens[i];
            try {
                if (token == "|") {
                    const double inBar = std::fmod(beat, barBeats);
                    // Rounding can put the beat just above a bar boundary or just below it, so
                    // both ends are tolerated. In a 4-beat bar, beat 8 leaves 0 and passes; beat 6
                    // leaves 2 and throws.
                    if (inBar > kEpsilon && barBeats - inBar > kEpsilon)
                        throw std::invalid_argument(fmt::format("bar line at beat {} of a bar", inBar));
                    continue;
                }
                const auto colon = token.rfind(':');
                if (colon == std::string::npos) throw std::invalid_argument("no \":beats\"");
                const double beats = ParseBeats(token.substr(colon + 1));
                const std::string pitches = token.substr(0, colon);
                if (pitches != "r") {
                    std::size_t from = 0;
                    // The <= lets a trailing plus yield an empty pitch, which ParseKey refuses.
                    // "C4+E4" gives "C4" from 0 and "E4" from 3; then from is 6, past the size of
                    // 5, and the loop ends.
                    while (from <= pitches.size()) {
                        const std::size_t plus = std::min(pitches.find('+', from), pitches.size());
                        track.notes.push_back({beat, beats, ParseKey(pitches.substr(from, plus - from))});
                        from = plus + 1;
                    }
                }
                // Added once per token, after the whole chord, so its notes share one start. A
                // rest adds its beats without a note.
                beat += beats;
            } catch (const std::invalid_argument& e) {
                // The number counts from 1 within one pass and includes bar lines.
                throw std::invalid_argument(fmt::format("note {} \"{}\": {}", i + 1, token, e.what()));
            }
        }
    }
    // Compared after all repeats: 8 bars of 4 beats need exactly 32.
    if (std::abs(beat - score.Beats()) > kEpsilon)
        throw std::invalid_argument(fmt::format("its notes last {} beats, the loop {}", beat, score.Beats()));
    return track;
}

}  // namespace

int ParseKey(const std::string& text) {
    if (IsWholeNumber(text)) {
        const int key = std::stoi(text);
        if (key > 127) throw std::invalid_argument(fmt::format("key {} is above 127", key));
        return key;
    }
    // Semitones above C, because the octave number changes at C; that is why A and B have the
    // largest values.
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G')
        throw std::invalid_argument(fmt::format("\"{}\" is not a note", text));
    int key = kSemitone[text[0] - 'A'];
    std::size_t at = 1;
    if (text[at] == '#')
        key += 1, ++at;
    else if (text[at] == 'b')
        key -= 1, ++at;
    const std::string octave = text.substr(at);
    // Exactly one digit may remain, so "C#", "C10" and "C-1" are refused.
    if (!IsWholeNumber(octave) || octave.size() > 1)
        throw std::invalid_argument(fmt::format("\"{}\" has no octave 0-9", text));
    // The octave is raised by one because C4 must give 60: 0 + 5 * 12. "Bb3" gives 11 - 1 + 48 =
    // 58. "G9" is 127, the last key allowed, and "G#9" fails the test below.
    key += (octave[0] - '0' + 1) * 12;
    if (key < 0 || key > 127)
        throw std::invalid_argument(fmt::format("\"{}\" is out of the MIDI range", text));
    return key;
}

Score ParseScore(const std::string& text, const std::string& name) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(fmt::format("{}: not JSON: {}", name, e.what()));
    }
    Score score;
    try {
        score.tempo = json.at("tempo").get<double>();
        score.beatsPerBar = json.at("beatsPerBar").get<int>();
        score.bars = json.at("bars").get<int>();
        if (!(score.tempo >= 20 && score.tempo <= 300))
            throw std::invalid_argument("\"tempo\" must be 20-300");
        if (score.beatsPerBar < 1 || score.beatsPerBar > 16 || score.bars < 1 || score.bars > 256)
            throw std::invalid_argument("\"beatsPerBar\" must be 1-16 and \"bars\" 1-256");
    } catch (const std::exception& e) {
        throw std::runtime_error(fmt::format("{}: {}", name, e.what()));
    }
    const auto& tracks = json.value("tracks", nlohmann::json::array());
    if (!tracks.is_array() || tracks.empty())
        throw std::runtime_error(fmt::format("{}: no \"tracks\"", name));
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const bool isObject = tracks[i].is_object();
        // Read outside the try, so that the catch can name the track. Calling value() on something
        // other than an object would throw, hence the test first.
        const std::string trackName = isObject ? tracks[i].value("name", std::string()) : std::string();
        try {
            if (!isObject) throw std::invalid_argument("not an object");
            score.tracks.push_back(ParseTrack(tracks[i], score));
        } catch (const std::exception& e) {
            throw std::runtime_error(
                fmt::format("{}: track {} \"{}\": {}", name, i + 1, trackName, e.what()));
        }
    }
    return score;
}

Score LoadScore(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("{}: cannot be read", path.string()));
    std::ostringstream text;
    // An empty file leaves the text empty, which ParseScore then reports as not JSON.
    text << in.rdbuf();
    return ParseScore(text.str(), path.string());
}

}  // namespace tt::music
