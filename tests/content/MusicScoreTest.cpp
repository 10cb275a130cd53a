// The music scores: note names to MIDI keys, a track's notes laid out in beats, the errors that name
// the track and the note, and the shipped scores read cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tools/bake-music/Score.h"

namespace tt::music {
namespace {

// Builds a score with a single track. The default of one bar means the notes must last four beats
// in all. The text in extra lands between two JSON fields, so it must end with a comma.
std::string OneTrack(const std::string& notes, int bars = 1, const std::string& extra = "") {
    return R"({"tempo": 120, "beatsPerBar": 4, "bars": )" + std::to_string(bars) +
           R"(, "tracks": [{"name": "lead", )" + extra + R"("notes": ")" + notes + R"("}]})";
}

TEST(MusicScoreTest, NoteNamesGiveMidiKeys) {
    // C4 is 60 and each semitone adds one: B3 is 59, so Bb3 is 58, and G5 is 79, so G#5 is 80. A
    // bare number is the key itself.
    const std::pair<const char*, int> cases[] = {{"C4", 60},  {"A4", 69},  {"C#4", 61},
                                                 {"Bb3", 58}, {"G#5", 80}, {"36", 36}};
    for (const auto& [name, key] : cases) EXPECT_EQ(ParseKey(name), key) << name;
    // MIDI keys end at 127, so octaves run out partway: C10 would be 132 and A9 would be 129.
    for (const char* bad : {"H4", "C", "128", "Cx4", "C10", "A9"})
        EXPECT_THROW(ParseKey(bad), std::invalid_argument) << bad;
}

TEST(MusicScoreTest, NotesFollowOneAnotherChordsStrikeTogetherAndRepeatsFillTheLoop) {
    // One pass lasts a bar: E5 on beat 0, a rest on beat 1, the chord on beats 2 and 3. The rest
    // and the bar line give no note, so a pass holds four notes and two passes hold eight.
    const Score score = ParseScore(OneTrack("E5:1 r:1 C4+E4+G4:2 |", 2, R"("repeat": 2, )"), "s");
    ASSERT_EQ(score.tracks.size(), 1u);
    const std::vector<Note>& notes = score.tracks[0].notes;
    ASSERT_EQ(notes.size(), 8u);
    EXPECT_EQ(notes[0].key, 76);
    EXPECT_DOUBLE_EQ(notes[0].startBeat, 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_DOUBLE_EQ(notes[static_cast<std::size_t>(i)].startBeat, 2);
        EXPECT_DOUBLE_EQ(notes[static_cast<std::size_t>(i)].beats, 2);
    }
    EXPECT_DOUBLE_EQ(notes[4].startBeat, 4);  // the second pass
    // Two bars of four beats are 8 beats, and at 120 beats a minute each takes half a second.
    EXPECT_DOUBLE_EQ(score.Seconds(), 4.0);
}

TEST(MusicScoreTest, ErrorsNameTheScoreTheTrackAndTheNote) {
    // Positions in the messages count from one, and a bar line takes a number too, which makes it
    // note 2 in the second case.
    const std::pair<std::string, std::string> cases[] = {
        {OneTrack("E5:1"), "s: track 1 \"lead\": its notes last 1 beats, the loop 4"},
        {OneTrack("E5:1 | E5:3", 1), "note 2 \"|\": bar line at beat 1 of a bar"},
        {OneTrack("E5 E5:3"), "note 1 \"E5\": no \":beats\""},
        {OneTrack("X5:4"), "note 1 \"X5:4\": \"X5\" is not a note"},
        {OneTrack("E5:0 E5:4"), "\"0\" is not a length in beats"},
        {OneTrack("E5:4", 1, R"("program": 200, )"), "\"program\" must be a whole number from 0 to 127"},
        {R"({"tempo": 120, "beatsPerBar": 4, "bars": 1, "tracks": []})", "s: no \"tracks\""},
        {"{", "s: not JSON"},
    };
    for (const auto& [json, message] : cases) {
        try {
            ParseScore(json, "s");
            ADD_FAILURE() << json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(MusicScoreTest, TheShippedScoresRead) {
    int count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TT_ASSETS_DIR) / "music")) {
        if (entry.path().extension() != ".json") continue;
        EXPECT_NO_THROW(LoadScore(entry.path())) << entry.path();
        ++count;
    }
    // The exact count keeps an empty folder from passing; it must change when a score is added or
    // removed.
    EXPECT_EQ(count, 2);  // the home screen's loop and the level's
}

}  // namespace
}  // namespace tt::music
