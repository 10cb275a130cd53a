#pragma once
// What the profile accepts as a player's name. A name is kept as typed except for its spaces: those
// at both ends go and runs of them inside become one. It then needs 3 to 16 characters, at least
// one letter, and nothing but letters of the Latin and Cyrillic alphabets (the ones the game's
// font and languages cover), digits, spaces, '_', '-' and '.'. Text that is not valid UTF-8 is
// refused as a bad character.
#include <cstdint>
#include <string>
#include <string_view>

namespace tt {

enum class NickNameVerdict : std::uint8_t { Accepted, TooShort, TooLong, BadCharacter, NoLetter };

struct NickNameCheck {
    NickNameVerdict verdict = NickNameVerdict::Accepted;
    std::string name;          // the name as it would be saved (spaces tidied)
    std::string badCharacter;  // the first refused character, as UTF-8 (empty for invalid bytes)

    bool Accepted() const { return verdict == NickNameVerdict::Accepted; }
};

class NickNameRules {
public:
    static constexpr int kMinLength = 3;
    static constexpr int kMaxLength = 16;

    static std::string Tidy(std::string_view text);
    static NickNameCheck Check(std::string_view text);
    // The text-table key that explains the verdict (empty for an accepted name); its {0} takes
    // MessageValue.
    static const char* MessageKey(NickNameVerdict verdict);
    static std::string MessageValue(const NickNameCheck& check);
};

}  // namespace tt
