// The JSON records of the game's data: the first byte picks the reader, the rest is the file
// (a world, a level, the hidden-game balancing, the boosters, the remote configuration template,
// the text table).
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "gamecore/localization/DataLocaleJson.h"
#include "gamecore/remoteconfig/RemoteConfigRoot.h"
#include "hiddenobject/data/HiddenDataFiles.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tt;
    fuzz::QuietLog();
    if (size == 0) return 0;
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tt-fuzz-record-" + std::to_string(::getpid()) + ".json");
    const std::string text = fuzz::Text(data + 1, size - 1);
    const int reader = data[0] % 6;
    try {
        if (reader < 4) std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        switch (reader) {
            case 0:
                (void)HiddenDataFiles::LoadWorld(file);
                break;
            case 1:
                (void)HiddenDataFiles::LoadLevel(file);
                break;
            case 2:
                (void)HiddenDataFiles::LoadHiddenGame(file);
                break;
            case 3:
                (void)HiddenDataFiles::LoadBonus(file);
                break;
            case 4:
                (void)RemoteConfigRoot::FromTemplateJson(text, "fuzz.json");
                break;
            default:
                (void)DataLocaleJson::Parse(text, "fuzz.json");
                break;
        }
    } catch (const std::exception&) {
    }
    return 0;
}
