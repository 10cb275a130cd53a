/*
 * Drives a TextEditBuffer directly, with no window or font, and checks its text, caret and
 * selection after each step. Positions count characters, and a selection spans from where
 * extending began to the caret. Insert is the shared path: it replaces the selection, filters by
 * content type, applies the limit and ends a composition.
 */
#include "engine/ui/TextEditBuffer.h"

#include <gtest/gtest.h>

namespace tt {
namespace {

TEST(UiTextEdit, CaretAndSelectionCountCharactersNotBytes) {
    TextEditBuffer b;
    b.SetText("привет");
    EXPECT_EQ(b.Length(), 6);
    EXPECT_EQ(b.Caret(), 6);
    b.MoveLeft(false);
    // The caret went from 6 to 5; extending twice takes it to 3, so characters 3 and 4 are
    // selected.
    b.MoveLeft(true);
    b.MoveLeft(true);
    EXPECT_EQ(b.SelectedText(), "ве");
    b.Insert("Ж");
    EXPECT_EQ(b.Text(), "приЖт");
    EXPECT_EQ(b.Caret(), 4);
    b.Backspace();
    b.Delete();
    EXPECT_EQ(b.Text(), "при");
    b.MoveHome(false);
    EXPECT_FALSE(b.Backspace());
    b.MoveEnd(false);
    EXPECT_FALSE(b.Delete());
    b.SelectAll();
    EXPECT_TRUE(b.Backspace());
    EXPECT_EQ(b.Text(), "");
}

TEST(UiTextEdit, MovingWithoutShiftCollapsesTheSelectionToItsSide) {
    TextEditBuffer b;
    b.SetText("abcdef");
    b.SetCaret(1, false);
    b.SetCaret(4, true);
    b.MoveLeft(false);
    EXPECT_EQ(b.Caret(), 1);
    EXPECT_FALSE(b.HasSelection());
    b.SetCaret(4, true);
    // The selection is 1 to 4, so the caret lands on its right end, not one further at 5.
    b.MoveRight(false);
    EXPECT_EQ(b.Caret(), 4);
    b.SetCaret(99, false);
    EXPECT_EQ(b.Caret(), 6);
}

TEST(UiTextEdit, ContentFiltersAndLimit) {
    struct Case {
        InputContent content;
        int limit;
        const char* typed;
        const char* expected;
    };
    // A limit of 0 means no limit; otherwise it counts characters, so five Cyrillic letters pass
    // although they take ten bytes.
    const Case cases[] = {
        {InputContent::Standard, 0, "Hi there\n\t!", "Hi there!"},  // control characters never enter
        {InputContent::Standard, 5, "Здравствуйте", "Здрав"},
        {InputContent::Integer, 0, "-12-3a4", "-1234"},
        {InputContent::Decimal, 0, "-3.14.15", "-3.1415"},
        {InputContent::Alphanumeric, 0, "a-b_c 9Ж", "abc9"},
        {InputContent::Name, 0, "Anne-Marie O'Neil 3", "Anne-Marie O'Neil "},
    };
    for (const Case& c : cases) {
        TextEditBuffer b;
        b.SetContent(c.content);
        b.SetLimit(c.limit);
        b.Insert(c.typed);
        EXPECT_EQ(b.Text(), c.expected) << c.typed;
    }
    // A full field still takes typing over a selection: the selected characters make room.
    TextEditBuffer full;
    full.SetLimit(3);
    full.SetText("abc");
    full.SetCaret(1, false);
    full.SetCaret(2, true);
    // Replacing "b" frees one place: X takes it, Y is dropped, and the call still reports a
    // change.
    EXPECT_TRUE(full.Insert("XY"));
    EXPECT_EQ(full.Text(), "aXc");
}

TEST(UiTextEdit, CompositionShowsAtTheCaretUntilCommitted) {
    TextEditBuffer b;
    b.SetText("ab");
    b.SetCaret(1, false);
    b.SetComposition("にほ", 2);
    EXPECT_EQ(b.Text(), "ab");
    EXPECT_EQ(b.Display(), "aにほb");
    // Caret 1 plus the composition's own cursor 2 gives 3.
    EXPECT_EQ(b.DisplayCaret(), 3);
    b.Insert("日本");
    EXPECT_EQ(b.Text(), "a日本b");
    EXPECT_EQ(b.Composition(), "");
    EXPECT_EQ(b.Caret(), 3);

    TextEditBuffer password;
    password.SetContent(InputContent::Password);
    password.SetText("secret");
    EXPECT_EQ(password.Display(), "••••••");
    EXPECT_EQ(password.Text(), "secret");
}

}  // namespace
}  // namespace tt
