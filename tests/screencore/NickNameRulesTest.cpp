// The nickname rules as one table: tidied spaces, length in characters (not bytes), the allowed
// alphabets and signs, and the message that explains a refusal.
#include <gtest/gtest.h>

#include <string>

#include "gamecore/util/TextResource.h"
#include "screencore/ui/profile/NickNameRules.h"

namespace tt {
namespace {

using V = NickNameVerdict;

TEST(NickNameRulesTest, Table) {
    const struct {
        std::string text;
        V verdict;
        std::string name;  // as saved
        std::string bad;   // the refused character
    } cases[] = {
        {"Ann", V::Accepted, "Ann", ""},
        {"  Keen   Eye ", V::Accepted, "Keen Eye", ""},  // ends dropped, inside runs made one
        {"Анна", V::Accepted, "Анна", ""},               // Cyrillic: 4 characters, 8 bytes
        {"Zoë_the-2nd.", V::Accepted, "Zoë_the-2nd.", ""},
        {"Łukasz", V::Accepted, "Łukasz", ""},
        {"Ab", V::TooShort, "Ab", ""},
        {"Яя", V::TooShort, "Яя", ""},
        {"   ", V::TooShort, "", ""},
        {"A  b", V::Accepted, "A b", ""},
        {"abcdefghijklmnop", V::Accepted, "abcdefghijklmnop", ""},  // 16
        {"abcdefghijklmnopq", V::TooLong, "abcdefghijklmnopq", ""},
        {"ЖжЖжЖжЖжЖжЖжЖжЖжЖ", V::TooLong, "ЖжЖжЖжЖжЖжЖжЖжЖжЖ", ""},
        {"ЖжЖжЖжЖжЖжЖжЖжЖж", V::Accepted, "ЖжЖжЖжЖжЖжЖжЖжЖж", ""},  // 16 characters, 32 bytes
        {"123", V::NoLetter, "123", ""},
        {"-_.", V::NoLetter, "-_.", ""},
        {"Ann!", V::BadCharacter, "Ann!", "!"},
        {"<b>Ann</b>", V::BadCharacter, "<b>Ann</b>", "<"},
        {"Ann\tLee", V::BadCharacter, "Ann\tLee", "\t"},
        {"Ann😀", V::BadCharacter, "Ann😀", "😀"},
        {"Ann×2", V::BadCharacter, "Ann×2", "×"},
        {"名前です", V::BadCharacter, "名前です", "名"},
        {"An\xC3", V::BadCharacter, "An\xC3", ""},                    // cut UTF-8
        {"A\xC0\xAFnn", V::BadCharacter, "A\xC0\xAFnn", ""},          // overlong '/'
        {"A\xED\xA0\x80nn", V::BadCharacter, "A\xED\xA0\x80nn", ""},  // a surrogate
    };
    for (const auto& c : cases) {
        const NickNameCheck check = NickNameRules::Check(c.text);
        EXPECT_EQ(check.verdict, c.verdict) << c.text;
        EXPECT_EQ(check.name, c.name) << c.text;
        EXPECT_EQ(check.badCharacter, c.bad) << c.text;
        EXPECT_EQ(check.Accepted(), c.verdict == V::Accepted) << c.text;
    }
}

TEST(NickNameRulesTest, EachRefusalHasItsMessage) {
    const struct {
        std::string text;
        std::string key;
        std::string value;
    } cases[] = {
        {"Ab", "profile_name_too_short", "3"},       {"abcdefghijklmnopq", "profile_name_too_long", "16"},
        {"Ann!", "profile_name_bad_character", "!"}, {"An\xC3", "profile_name_bad_character", "?"},
        {"123", "profile_name_no_letter", ""},       {"Ann", "", ""},
    };
    for (const auto& c : cases) {
        const NickNameCheck check = NickNameRules::Check(c.text);
        EXPECT_EQ(NickNameRules::MessageKey(check.verdict), c.key) << c.text;
        EXPECT_EQ(NickNameRules::MessageValue(check), c.value) << c.text;
    }
}

TEST(NickNameRulesTest, EveryDefaultNameIsAccepted) {
    // A new player gets one of these; the profile must not refuse it when typed back.
    for (const std::string& name : TextResource::Lines("default_player_name"))
        EXPECT_TRUE(NickNameRules::Check(name).Accepted()) << name;
}

}  // namespace
}  // namespace tt
