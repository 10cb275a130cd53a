#pragma once
// Where errors that support must see go (save-restore failures, the game-speed guard). Log lines
// are also written to the log at error level; a reporter service, when installed, receives both kinds.
#include <functional>
#include <string>
#include <string_view>

namespace tt {

class CrashReport {
public:
    enum class Kind { Log, Exception };
    using Handler = std::function<void(Kind, std::string_view)>;

    // A line for the report's log.
    static void Log(std::string_view message);
    // A failure to be reported on its own (to the reporter only: log its message with Log).
    static void RecordException(std::string_view message);

    // Installs the reporter (an empty handler removes it).
    static void SetHandler(Handler handler);
};

}  // namespace tt
