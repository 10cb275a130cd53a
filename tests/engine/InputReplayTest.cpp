/*
 * Checks the parser that turns a recorded input script into a list of events. Good text must yield
 * frame, kind and values for each line; bad text must throw an error that names file and line and
 * stays short.
 */
#include "engine/input/InputReplay.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tt {

TEST(InputReplay, ReadsEveryKindOfEventWithCommentsAndBlankLines) {
    const auto events = ParseInputReplay(
        "# a tap, a drag and the back key\n"
        "10 down 1 360 640\n"
        "\n"
        "12 move 1 370.5 650   # half pixels are kept\n"
        "14 up 1 370.5 650\n"
        "20 wheel -2\n"
        "30 key Escape\n",
        "tap.txt");
    // Seven lines give five events: the comment line and the blank line yield none.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].frame, 10);
    EXPECT_EQ(events[0].kind, ReplayEvent::Kind::Down);
    EXPECT_EQ(events[0].finger, 1);
    EXPECT_FLOAT_EQ(events[1].x, 370.5f);
    EXPECT_EQ(events[2].kind, ReplayEvent::Kind::Up);
    // The wheel amount is stored in y.
    EXPECT_FLOAT_EQ(events[3].y, -2.f);
    EXPECT_EQ(events[4].key, SDLK_ESCAPE);
}

TEST(InputReplay, ABadLineIsNamedByFileAndLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"10 down 1 360\n", "tap.txt:1: expected <finger> <x> <y> after down"},
        {"5 up 1 1 1\n\n4 up 1 1 1\n", "tap.txt:3: frame 4 comes before frame 5 above"},
        {"1 jump\n", "tap.txt:1: unknown event \"jump\""},
        {"1 key NoSuchKey\n", "tap.txt:1: unknown key \"NoSuchKey\""},
        {"1 wheel 2 3\n", "tap.txt:1: unexpected \"3\""},
        {"-1 wheel 2\n", "tap.txt:1: expected a frame number"},
    };
    for (const auto& c : cases) {
        try {
            ParseInputReplay(c.text, "tap.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(InputReplay, AHugeWordIsCutInTheError) {
    // Ten million characters, tried as event name, key name and surplus word, since each error
    // quotes the word it rejects.
    const std::string huge(10'000'000, 'x');  // NOLINT(bugprone-string-constructor): meant huge
    for (const std::string& text : {"1 " + huge, "1 key " + huge, "1 wheel 2 " + huge}) {
        try {
            ParseInputReplay(text, "tap.txt");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_LT(message.size(), 200u);
            EXPECT_NE(message.find("tap.txt:1: "), std::string::npos) << message;
            // The dots show that the quoted word was cut.
            EXPECT_NE(message.find("xxx..."), std::string::npos) << message;
        }
    }
}

}  // namespace tt
