#pragma once
// A loop of music as we write it down: a tempo, a length in bars and tracks of notes, each track on
// one General MIDI instrument. A track's notes are a line of tokens played one after the other:
//   "E5:1"        the note E5 for one beat ("C#4", "Bb3"; octave 4 holds middle C, MIDI 60)
//   "C4+E4+G4:2"  a chord for two beats
//   "36:0.5"      a MIDI key number (drum sounds on the percussion channel)
//   "r:1"         a rest of one beat
//   "|"           a bar line; it must fall on a bar boundary, which catches miscounted bars
// Every track must fill the loop exactly (after its repeats), so the loop closes on itself.
#include <filesystem>
#include <string>
#include <vector>

namespace tt::music {

struct Note {
    double startBeat = 0;
    double beats = 0;
    int key = 0;
};

struct Track {
    std::string name;
    int program = 0;  // General MIDI instrument, 0-127
    bool percussion = false;
    int velocity = 90;
    int volume = 100;  // channel volume, 0-127
    int pan = 64;      // 0 left, 64 centre, 127 right
    std::vector<Note> notes;
};

struct Score {
    double tempo = 100;  // beats per minute
    int beatsPerBar = 4;
    int bars = 8;
    std::vector<Track> tracks;

    double Beats() const { return static_cast<double>(bars) * beatsPerBar; }
    double Seconds() const { return Beats() * 60.0 / tempo; }
};

// The MIDI key of a note name ("C4" is 60), or of a plain number; throws std::invalid_argument.
int ParseKey(const std::string& text);
// Reads a score from its JSON text; `name` names it in errors, which say which track and token.
Score ParseScore(const std::string& json, const std::string& name);
Score LoadScore(const std::filesystem::path& path);

}  // namespace tt::music
