/*
 * Tests the slot row rules by writing rows as short text, so a case reads as the row before and
 * the row after. Row turns the text into slots, Update runs them through the slot_row functions in
 * one fixed order, and Ids turns the result back into text. Ids leaves out the flying mark, so
 * expected rows carry no '*' even where an object is still in the air. The last test goes below
 * the text and checks the moves themselves, with the spawn id and landed flag each one carries.
 */
#include "hiddenobject/ui/SlotRow.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tt {
namespace {

// A row written as ids, '.' for an empty slot and '*' after an id still in the air:
// "1 1 2* . ." is two landed objects of id 1, one object of id 2 flying, two free slots.
std::vector<SlotContent> Row(const std::string& text) {
    std::vector<SlotContent> row;
    // Counts objects, not slots: in "1 . 2" the 1 gets spawn id 0 and the 2 gets spawn id 1.
    std::size_t spawn = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        if (text[i] == '.') {
            row.push_back({});
            ++i;
            continue;
        }
        // Takes the whole run of digits, so ids may have several. Any other character leaves the
        // run empty, and std::stoi then throws.
        std::size_t end = i;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        const int id = std::stoi(text.substr(i, end - i));
        const bool flying = end < text.size() && text[end] == '*';
        row.push_back({id, static_cast<int>(spawn++), !flying});
        i = end + (flying ? 1 : 0);
    }
    return row;
}

std::string Ids(const std::vector<SlotContent>& row) {
    std::vector<std::string> parts;
    for (const SlotContent& c : row) parts.push_back(c.Empty() ? "." : std::to_string(c.idObject));
    return fmt::format("{}", fmt::join(parts, " "));
}

// The slot update as the in-level screen runs it: group, merge landed threes, close up.
struct Outcome {
    std::string row;
    bool stuck;
    bool nearlyFull;
};
Outcome Update(std::vector<SlotContent> row) {
    slot_row::Apply(row, slot_row::Grouping(row));
    // Asked after grouping but before the merges are taken out. "1 2 1 3 1 4 5" fills all seven
    // slots at this point and is still not stuck, because three landed 1s are about to go.
    const bool stuck = slot_row::IsStuck(row);
    for (const SlotMerge& m : slot_row::Merges(row)) {
        for (int s : m.slots) row[static_cast<std::size_t>(s)] = {};
    }
    slot_row::Compaction(row);
    // Nearly full is judged on the closed-up row: "1 1 2 3 1 . ." starts with five objects but
    // ends with two, so it gives no warning.
    return {Ids(row), stuck, slot_row::IsNearlyFull(row)};
}

TEST(SlotRowTest, TheSlotUpdate) {
    struct Case {
        std::string name, before;
        Outcome expected;
    };
    const std::vector<Case> cases = {
        {"a third object groups beside its equal", "1 2 1 . . . .", {"1 1 2 . . . .", false, false}},
        {"three equal merge and the rest close up", "1 1 2 3 1 . .", {"2 3 . . . . .", false, false}},
        {"scattered equals group, merge, and the others stay in order",
         "1 2 1 2 1 . .",
         {"2 2 . . . . .", false, false}},
        {"seven without three equal is stuck", "1 1 2 2 3 3 4", {"1 1 2 2 3 3 4", true, true}},
        {"seven with a three is not stuck; it merges", "1 2 1 3 1 4 5", {"2 3 4 5 . . .", false, false}},
        {"an object still in the air never merges", "1 1 1* . . . .", {"1 1 1 . . . .", false, false}},
        {"a full row waits for its last landing before it is stuck",
         "1 1 2 2 3 3 4*",
         {"1 1 2 2 3 3 4", false, true}},
        {"a gap in the middle closes, nothing is lost", "1 . 2 3 . . .", {"1 2 3 . . . .", false, false}},
        {"five occupied slots warn", "1 2 3 4 5 . .", {"1 2 3 4 5 . .", false, true}},
        {"four do not", "1 2 3 4 . . .", {"1 2 3 4 . . .", false, false}},
        {"four equal landed all go", "1 1 1 1 2 . .", {"2 . . . . . .", false, false}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Outcome got = Update(Row(k.before));
        EXPECT_EQ(got.row, k.expected.row);
        EXPECT_EQ(got.stuck, k.expected.stuck);
        EXPECT_EQ(got.nearlyFull, k.expected.nearlyFull);
    }
}

TEST(SlotRowTest, GroupingMovesOnlyOccupiedSlotsAndCarriesWholeContent) {
    // The spawn ids come out as 0 for the first 1, 1 for the 2, 2 for the flying 1 and 3 for the
    // 3. The two equal 1s can be told apart only by them.
    const std::vector<SlotContent> row = Row("1 . 2 1* 3 . .");
    const std::vector<SlotMove> moves = slot_row::Grouping(row);
    // The flying 1 goes next to the first 1 (slot 2), 2 to slot 3, 3 stays.
    ASSERT_EQ(moves.size(), 2u);
    // The two moves trade slots 2 and 3, so each needs its own copy of the content: by the time
    // the second is applied, its source slot may already be overwritten.
    EXPECT_EQ(moves[0].from, 3);
    EXPECT_EQ(moves[0].to, 2);
    EXPECT_EQ(moves[0].carried, (SlotContent{1, 2, false}));
    EXPECT_EQ(moves[1].from, 2);
    EXPECT_EQ(moves[1].to, 3);
    std::vector<SlotContent> after = row;
    slot_row::Apply(after, moves);
    // The gap at slot 1 is still there, since closing up is left to Compaction.
    EXPECT_TRUE(after[1].Empty() && after[5].Empty());
    EXPECT_EQ(after[2].idSpawn, 2);  // spawn ids travel with their object
    EXPECT_EQ(after[3].idSpawn, 1);
}

}  // namespace
}  // namespace tt
