#pragma once
// Formatting of a guide's say texts by a named formatter (a value a formatter class fills in, say
// the player's coins). The game's tutorials use none: their texts stand as the text table has them.
#include <string>

namespace tt {

class GamePlayer;

class IFormatingSay {
public:
    virtual ~IFormatingSay() = default;
    virtual std::string Format(const std::string& formatText, GamePlayer& player) = 0;
};

// Which formatter a say text takes: the formatter's class name and an index it may use.
struct FormatSayData {
    std::string className;
    int index = 0;
    // No formatter: no class named, or the interface itself named.
    bool IsEmpty() const { return className.empty() || className.find("IFormatingSay") != std::string::npos; }
};

}  // namespace tt
