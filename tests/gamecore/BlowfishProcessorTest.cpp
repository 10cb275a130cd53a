/*
 * Runs the save cipher through its public calls and compares the bytes. Encipher gives raw cipher
 * bytes, Encode gives the same kind of data as Base64 text, and Decode takes either form back.
 * Plain data is filled with zeros to whole 8-byte blocks and the filling is not removed on
 * decoding, so tests compare whole vectors only when the plain length is a multiple of 8 and
 * otherwise compare the leading bytes. Broken input either throws or yields other bytes, depending
 * on whether whole blocks remain.
 */
#include "gamecore/saves/BlowfishProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tt {
namespace {

// Two digits make one byte, so "0123" gives 0x01, 0x23. The bound i + 1 drops a lone last digit.
Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

Bytes FromText(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

const BlowfishProcessor::Iv kIv = {0xB7, 0x21, 0x85, 0x67, 0xB4, 0xA1, 0x03, 0x5B};

TEST(BlowfishProcessorTest, MatchesThePublishedCbcTestVector) {
    // Key, IV and text of the classic Blowfish CBC test; the text is zero-padded to 32 bytes.
    const Bytes key = FromHex("0123456789ABCDEFF0E1D2C3B4A59687");
    const BlowfishProcessor::Iv iv = {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
    // The iterator range carries the 16 key bytes unchanged into the string that the constructor
    // takes.
    const BlowfishProcessor processor(std::string(key.begin(), key.end()), iv);
    const Bytes cipher = processor.Encipher(FromText("7654321 Now is the time for "));
    EXPECT_EQ(cipher, FromHex("6B77B4D63006DEE605B156E27403979358DEB9E7154616D959F1652BD5FF92CC"));
}

TEST(BlowfishProcessorTest, RoundTripKeepsTheBytesFollowedByZeroPadding) {
    BlowfishProcessor processor("lX0jfWMY6UeEiWq84melwbIbO4CN25sZ", kIv);
    for (std::size_t length : {1u, 7u, 8u, 9u, 4099u}) {
        SCOPED_TRACE(length);
        Bytes plain(length);
        for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + 1);
        const Bytes stored = processor.Encode(plain);
        // One line of standard Base64 text.
        EXPECT_TRUE(std::all_of(stored.begin(), stored.end(), [](std::uint8_t c) {
            return std::isalnum(c) || c == '+' || c == '/' || c == '=';
        }));
        const Bytes back = processor.Decode(stored);
        // These three checks together pin the size to the length rounded up to a multiple of 8: 9
        // bytes come back as 16, while 8 stay 8 with no extra block.
        ASSERT_EQ(back.size() % 8, 0u);
        ASSERT_GE(back.size(), length);
        ASSERT_LT(back.size(), length + 8);
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), back.begin()));
        EXPECT_TRUE(std::all_of(back.begin() + static_cast<std::ptrdiff_t>(length), back.end(),
                                [](std::uint8_t b) { return b == 0; }));
    }
}

TEST(BlowfishProcessorTest, RawCipherTextWithoutBase64IsStillRead) {
    BlowfishProcessor processor("|@!ZZe,2R#5n=`[j^A'C", kIv);
    const Bytes plain = FromText("PK\x03\x04 a zip archive would be here.");
    const Bytes raw = processor.Encipher(plain);
    // Decode falls back to raw cipher bytes only when the Base64 reading fails, so the test first
    // makes sure that it does fail here.
    ASSERT_FALSE(BlowfishProcessor::DecodeBase64(raw)) << "the fallback would not be exercised";
    const Bytes back = processor.Decode(raw);
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), back.begin()));
}

TEST(BlowfishProcessorTest, KeyTextDecidesTheCipher) {
    // Exactly two blocks, so no zeros are appended and whole vectors can be compared.
    const Bytes plain = FromText("sixteen bytes!!!");
    BlowfishProcessor menu("|@!ZZe,2R#5n=`[j^A'C", kIv);
    BlowfishProcessor player("lX0jfWMY6UeEiWq84melwbIbO4CN25sZ", kIv);
    // A wrong key is not detected: Decode returns different bytes and does not throw.
    EXPECT_NE(player.Decode(menu.Encode(plain)), plain);
    EXPECT_EQ(menu.Decode(menu.Encode(plain)), plain);
}

TEST(BlowfishProcessorTest, DamagedFilesFailAtTheCipherLayerOrGiveNoise) {
    BlowfishProcessor processor("lX0jfWMY6UeEiWq84melwbIbO4CN25sZ", kIv);
    const Bytes plain(64, 0x41);
    const Bytes stored = processor.Encode(plain);  // 88 characters of Base64
    // Base64 turns 4 characters into 3 bytes. Cutting at 40 characters leaves 30 bytes, which is
    // not a multiple of 8, while 32 characters leave 24 bytes, three whole blocks that decipher
    // without an error.
    const struct {
        const char* name;
        Bytes bytes;
        bool throws;
    } cases[] = {
        {"empty file", {}, true},
        {"cut inside a Base64 quantum", Bytes(stored.begin(), stored.begin() + 41), true},
        {"cut inside a cipher block", Bytes(stored.begin(), stored.begin() + 40), true},
        {"thirteen zero bytes", Bytes(13, 0), true},
        // Whole blocks decipher; what they give is for the next layer to refuse.
        {"sixty-four zero bytes", Bytes(64, 0), false},
        {"cut at a block edge", Bytes(stored.begin(), stored.begin() + 32), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.throws) {
            try {
                processor.Decode(c.bytes);
                ADD_FAILURE() << "decoded";
            } catch (const std::runtime_error& e) {
                // The "cipher: " prefix tells which layer refused the data.
                EXPECT_NE(std::string(e.what()).find("cipher: "), std::string::npos) << e.what();
            }
        } else {
            EXPECT_NE(processor.Decode(c.bytes), plain);
        }
    }
}

TEST(BlowfishProcessorTest, KeyTextOutsideBlowfishRangeIsRefused) {
    // Seven characters are too few and 57 too many; 56 bytes is Blowfish's 448-bit maximum and
    // must be accepted.
    EXPECT_THROW(BlowfishProcessor("1234567", kIv), std::invalid_argument);
    EXPECT_THROW(BlowfishProcessor(std::string(57, 'k'), kIv), std::invalid_argument);
    EXPECT_NO_THROW(BlowfishProcessor(std::string(56, 'k'), kIv));
}

}  // namespace
}  // namespace tt
