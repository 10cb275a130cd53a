// Writes the remote configuration service's template: every group, key, value type and default
// the game reads, from the packaged records. With --from, the conditions and conditional values of
// a template exported from the console are kept, so the result can be published back as it is.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "gamecore/data/DataError.h"
#include "gamecore/data/JsonFields.h"
#include "gamecore/data/MainGameData.h"
#include "gamecore/remoteconfig/RemoteConfigRoot.h"
#include "gamecore/remoteconfig/impl/IRemoteConfigInitor.h"
#include "hiddenobject/data/MainData.h"

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: remote-config-template [--out FILE] [--from TEMPLATE] [--data DIR]\n"
                 "  --out FILE       write there instead of standard output\n"
                 "  --from TEMPLATE  keep the conditions and conditional values of this template\n"
                 "  --data DIR       the records folder (default: the packaged assets/data)\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::filesystem::path> out, from;
    std::filesystem::path dataDir = tt::MainGameData::PackagedDataDir();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            Usage();
            return 2;
        }
        if (arg == "--out") {
            out = argv[++i];
        } else if (arg == "--from") {
            from = argv[++i];
        } else if (arg == "--data") {
            dataDir = argv[++i];
        } else {
            Usage();
            return 2;
        }
    }
    try {
        // The game's data: its initor adds the game's groups ("hidden", "bonus").
        tt::MainData data;
        data.Load(dataDir);
        std::shared_ptr<tt::RemoteConfigRoot> loaded;
        if (from)
            loaded =
                tt::RemoteConfigRoot::FromTemplateJson(tt::json_fields::ReadTextFile(*from), from->string());
        const auto initor = data.GetRemoteConfigInitor();
        auto root = tt::RemoteConfigRoot::CreateFromDefault(data, loaded, initor.get());
        root->ManualFillGroups(initor.get());
        const std::string text = root->ToTemplateJson() + "\n";
        if (!out) {
            std::cout << text;
            return 0;
        }
        std::ofstream file(*out, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.flush()) {
            std::fprintf(stderr, "remote-config-template: cannot write %s\n", out->c_str());
            return 1;
        }
        return 0;
    } catch (const tt::DataError& e) {
        std::fprintf(stderr, "remote-config-template: %s\n", e.what());
        return 1;
    }
}
